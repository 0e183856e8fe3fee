#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {
constexpr int kSlideIterations = 4;
constexpr int kPushOutIterations = 4;
constexpr float kTiny = 1e-6f;
constexpr float kResting = 0.05f;  // a contact normal this far up is under the capsule
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

PhysicsWorld& World() { return Engine::current().GetSystem<PhysicsWorld>(); }
}  // namespace

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = 1;
    s.upright = true;
    s.center = center;
    return s;
}

void CharacterController::Reflect(Fields& f) {
    f("radius", radius);
    f("height", height);
    f("center", center);
    f("slopeLimit", slopeLimit, {0, 90});
    f("stepOffset", stepOffset);
    f("skinWidth", skinWidth);
}

bool CharacterController::Walkable(const glm::vec3& normal) const {
    return normal.y >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    if (!isActiveAndEnabled()) {
        Log::Error("CharacterController.Move on \"" + gameObject().path() + "\": the controller is not active");
        return CollisionFlags::None;
    }
    if (!IsFinite(motion)) {
        Log::Error("CharacterController.Move on \"" + gameObject().path() + "\": the motion is not a number");
        return CollisionFlags::None;
    }
    Transform& t = transform();
    const glm::vec3 start = t.TransformPoint(center);
    const glm::vec3 from = PushOut(start);
    const glm::vec3 across(motion.x, 0.0f, motion.z);
    const bool stepping = grounded_ && stepOffset > 0.0f && glm::length(across) > kTiny && motion.y <= 0.0f;
    CollisionFlags flags = CollisionFlags::None;
    Passage moved = Pass(from, motion, stepping, flags);
    if (stepping && moved.at.y > from.y + kTiny && !WithinStep(from, moved)) {
        flags = CollisionFlags::None;
        moved = Pass(from, motion, false, flags);
    }
    const glm::vec3 at = moved.at;

    t.SetPosition(t.position() + (at - start));
    World().SyncCollider(*this);
    float dt = Time::deltaTime();
    velocity_ = dt > 0.0f ? (at - start) / dt : glm::vec3(0.0f);
    grounded_ = Has(flags, CollisionFlags::Below);
    flags_ = flags;
    return flags;
}

// Up by the step (when stepping), across, and down again onto what is below.
CharacterController::Passage CharacterController::Pass(glm::vec3 at, const glm::vec3& motion, bool stepping,
                                                       CollisionFlags& flags) {
    const glm::vec3 across(motion.x, 0.0f, motion.z);
    const float rise = std::max(motion.y, 0.0f) + (stepping ? stepOffset : 0.0f);
    float lifted = 0.0f;
    if (rise > 0.0f) {
        Travel up = Sweep(at, kUp, rise);
        lifted = std::max(0.0f, up.distance - std::max(motion.y, 0.0f));
        at += kUp * up.distance;
        if (up.blocked && motion.y > 0.0f) flags |= CollisionFlags::Above;
    }
    at = Slide(at, across, flags);
    std::optional<glm::vec3> landing;
    const float fall = std::max(-motion.y, 0.0f) + lifted;
    if (fall > 0.0f) {
        Travel down = Sweep(at, -kUp, fall);
        at -= kUp * down.distance;
        // Resting on an edge or a steep patch still stands on something; the
        // slope limit only keeps the walk from climbing it.
        if (down.blocked && down.normal.y > kResting) {
            flags |= CollisionFlags::Below;
            landing = down.normal;
        }
    }
    return {at, landing};
}

// A step lands no higher than the step offset above the feet it left: a
// threshold, not the edge of a counter the capsule leans on.
bool CharacterController::WithinStep(const glm::vec3& from, const Passage& moved) const {
    if (!moved.landing) return true;
    const float feetToSphere = std::max(height * 0.5f - radius, 0.0f);
    const float touched = moved.at.y - feetToSphere - radius * moved.landing->y;
    const float feet = from.y - feetToSphere - radius;
    return touched <= feet + stepOffset + std::max(skinWidth, 0.0f);
}

// Casts a little further than asked so that touching within the skin counts,
// and stops a skin short of what it meets.
CharacterController::Travel CharacterController::Sweep(const glm::vec3& from, const glm::vec3& direction,
                                                       float distance) {
    float skin = std::max(skinWidth, 0.0f);
    auto hit = World().SweepCapsule(*this, from, direction * (distance + skin));
    if (!hit) return {distance, false, glm::vec3(0.0f)};
    return {std::clamp(hit->distance - skin, 0.0f, distance), true, hit->normal};
}

// Moves along `motion`, turning along each wall met; steep surfaces are
// treated as upright walls so that they cannot be climbed.
glm::vec3 CharacterController::Slide(glm::vec3 at, glm::vec3 motion, CollisionFlags& flags) {
    for (int i = 0; i < kSlideIterations; ++i) {
        float length = glm::length(motion);
        if (length <= kTiny) break;
        glm::vec3 direction = motion / length;
        Travel travel = Sweep(at, direction, length);
        at += direction * travel.distance;
        if (!travel.blocked || travel.distance >= length) break;
        glm::vec3 normal = travel.normal;
        if (!Walkable(normal)) {
            flags |= CollisionFlags::Sides;
            glm::vec3 flat(normal.x, 0.0f, normal.z);
            if (glm::length(flat) > kTiny) normal = glm::normalize(flat);
        }
        glm::vec3 rest = direction * (length - travel.distance);
        motion = rest - normal * glm::dot(rest, normal);
    }
    return at;
}

// A capsule that starts inside something (placed there, or something moved
// into it) is pushed out along the deepest contact first.
glm::vec3 CharacterController::PushOut(glm::vec3 at) {
    for (int i = 0; i < kPushOutIterations; ++i) {
        auto overlaps = World().CapsuleOverlaps(*this, at);
        if (overlaps.empty()) break;
        auto deepest = std::max_element(overlaps.begin(), overlaps.end(),
                                        [](const Penetration& a, const Penetration& b) { return a.depth < b.depth; });
        at += deepest->normal * (deepest->depth + std::max(skinWidth, 0.0f) * 0.5f);
    }
    return at;
}

}  // namespace engine
