/*
 * Answers ray casts, capsule sweeps and capsule overlap tests from the query world. Each query
 * first syncs if needed, then hands Bullet a callback: needsCollision turns candidates away by
 * collider, and addSingleResult keeps what the query wants. StateOf leads from a Bullet object
 * back to its collider, which is how filters and results reach engine objects.
 */
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/world_impl.h"

namespace engine {
// PhysicsWorld::Add stores this pointer in the proxy. A ray that hits nothing leaves a null
// object, which comes back as null.
const ColliderState* StateOf(const btCollisionObject* object) {
    return object ? static_cast<const ColliderState*>(object->getUserPointer()) : nullptr;
}

const ColliderState* StateOf(const btBroadphaseProxy* proxy) {
    return StateOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

namespace {
// A solid collider that is not the character's own: what its capsule runs into.
bool Blocks(const ColliderState& self, const btBroadphaseProxy* proxy) {
    const ColliderState* c = StateOf(proxy);
    return c && !c->collider->isTrigger && !IsOwnCollider(self, *c);
}

bool OnLayer(const GameObject& object, int layerMask) {
    int layer = object.layer;
    // The range check comes first because shifting by 32 or more, or by a negative count, is
    // undefined. Layer 3 passes with mask 8, and mask -1 lets all 32 layers through.
    return layer >= 0 && layer < 32 && ((unsigned(layerMask) >> layer) & 1u);
}

// The nearest collider on the ray that the mask and the trigger setting let through.
struct NearestRay : btCollisionWorld::RayResultCallback {
    NearestRay(int layerMask, bool hitTriggers) : layerMask(layerMask), hitTriggers(hitTriggers) {}
    int layerMask;
    bool hitTriggers;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderState* c = StateOf(proxy);
        if (!c || (c->collider->isTrigger && !hitTriggers)) return false;
        return OnLayer(c->collider->gameObject(), layerMask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Lowering the closest fraction makes Bullet skip anything farther along the ray.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// The first solid collider a character capsule sweeps into, leaving out its
// own and any surface it is moving away from.
struct NearestSweep : btCollisionWorld::ConvexResultCallback {
    NearestSweep(const ColliderState& self, const btVector3& direction) : self(self), direction(direction) {}
    const ColliderState& self;
    btVector3 direction;
    const ColliderState* hit = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(self, proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Returning the old fraction lets the sweep go on past this surface. Moving along (1, 0,
        // 0), a floor with normal (0, 1, 0) gives 0 and is passed over, while a wall with normal
        // (-1, 0, 0) gives -1 and counts.
        if (n.dot(direction) > -1e-4f) return m_closestHitFraction;  // grazing or parting
        m_closestHitFraction = r.m_hitFraction;
        hit = StateOf(r.m_hitCollisionObject);
        normal = n.normalized();
        return r.m_hitFraction;
    }
};

// Every solid collider a character capsule overlaps, as push-out directions.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(const ColliderState& self, const btCollisionObject& probe) : self(self), probe(probe) {}
    const ColliderState& self;
    const btCollisionObject& probe;
    std::vector<Penetration> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(self, proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Distance is negative inside: -0.02 becomes a depth of 0.02, and mere touching is left
        // out. Each contact point adds its own entry, so a collider may appear more than once.
        if (point.getDistance() >= 0) return 0;
        // The normal points from the second object towards the first.
        btVector3 n = a->getCollisionObject() == &probe ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        found.push_back({ToGlm(n), -point.getDistance()});
        return 0;
    }
};

bool IsWithin(const GameObject* object, const GameObject& root) {
    for (; object; object = object->parent())
        if (object == &root) return true;
    return false;
}
}  // namespace

// Keeps a character from being blocked by colliders on its own object, on objects below it, or on
// the body it shares.
bool IsOwnCollider(const ColliderState& self, const ColliderState& other) {
    if (&self == &other || (self.body && self.body == other.body)) return true;
    return IsWithin(&other.collider->gameObject(), self.collider->gameObject());
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask) {
    // Cleared first, so a miss leaves no result from an earlier call.
    hit = RaycastHit{};
    // An infinite distance is allowed and is cut down below; only NaN is refused.
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
        Log::Error("Physics.Raycast: the origin, direction or distance is not a number");
        return false;
    }
    float length = glm::length(direction);
    if (length <= 0.0f || maxDistance <= 0.0f) return false;
    Impl& w = *impl_;
    w.SyncIfNeeded();
    if (w.query.getNumCollisionObjects() == 0) return false;

    // An endless ray only needs to leave everything behind.
    btVector3 low, high;
    w.queryBroadphase.getBroadphaseAabb(low, high);
    float reach = 1.0f;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose low or high on each axis: 5 is high x, low y, high z.
        // If the farthest corner is 30 away, the reach is 31, and an infinite ray gets a finite
        // end.
        glm::vec3 p((corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                    (corner & 4) ? high.z() : low.z());
        reach = std::max(reach, glm::length(p - origin) + 1.0f);
    }
    float distance = std::min(maxDistance, reach);
    glm::vec3 unit = direction / length;
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * distance);

    NearestRay ray(layerMask, Physics::queriesHitTriggers);
    w.query.rayTest(from, to, ray);
    const ColliderState* struck = StateOf(ray.m_collisionObject);
    if (!struck) return false;

    hit.collider = struck->collider;
    hit.rigidbody = struck->collider->attachedRigidbody();
    hit.transform = &struck->collider->bodyObject().transform();
    // The fraction is a share of the shortened ray: 0.25 of 40 is 10.
    hit.distance = ray.m_closestHitFraction * distance;
    hit.point = origin + unit * hit.distance;
    // Without a usable normal, the hit faces back along the ray.
    hit.normal = ray.normal.length2() > 0 ? ToGlm(ray.normal.normalized()) : -unit;
    return true;
}

std::optional<SweepHit> PhysicsWorld::SweepCapsule(const CharacterController& self, const glm::vec3& center,
                                                   const glm::vec3& motion) {
    impl_->SyncIfNeeded();
    const ColliderState* state = self.state_;
    float length = glm::length(motion);
    // The negated comparison also refuses a NaN length, and a controller that is not in the world
    // has no state.
    if (!state || !state->shape || !state->shape->convex() || !(length > 0.0f) || !IsFinite(center)) return {};
    // The capsule is swept unturned, whatever the rotation of its object.
    btTransform from = ToBt(center, glm::quat(1, 0, 0, 0));
    btTransform to = ToBt(center + motion, glm::quat(1, 0, 0, 0));
    NearestSweep sweep(*state, ToBt(motion / length));
    impl_->query.convexSweepTest(state->shape->convex(), from, to, sweep);
    if (!sweep.hit) return {};
    return SweepHit{sweep.m_closestHitFraction * length, ToGlm(sweep.normal), sweep.hit->collider};
}

std::vector<Penetration> PhysicsWorld::CapsuleOverlaps(const CharacterController& self, const glm::vec3& center) {
    impl_->SyncIfNeeded();
    const ColliderState* state = self.state_;
    if (!state || !state->shape || !IsFinite(center)) return {};
    // The probe is not added to any world, so a position can be tried without moving the
    // character's own collider.
    btCollisionObject probe;
    probe.setCollisionShape(state->shape->get());
    probe.setWorldTransform(ToBt(center, glm::quat(1, 0, 0, 0)));
    Overlaps overlaps(*state, probe);
    impl_->query.contactTest(&probe, overlaps);
    return overlaps.found;
}

}  // namespace engine
