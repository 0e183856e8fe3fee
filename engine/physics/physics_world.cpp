/*
 * Keeps two Bullet worlds in step with the engine's colliders and rigidbodies, steps the
 * simulation and reports trigger changes. Add and Remove edit the lists and mark the structure as
 * changed; Sync then compares matrices and fields with the values last seen and updates what
 * differs. A change to a body's make-up sets its dirty flag, and Sync rebuilds dirty bodies last,
 * once shapes and offsets are ready. A fixed step runs sync, field input, Bullet's step,
 * write-back and trigger reports, in that order.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/log.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/world_impl.h"

namespace engine {
namespace {
// Proxies in the query world pair with nothing; each query picks its own.
constexpr int kProxyGroup = 1;
constexpr int kProxyMask = 0;
// Float noise in poses read back from a moving body is not a change.
constexpr float kPoseTolerance = 1e-4f;
// Scale is worked out from matrix columns, so turning an object changes it by rounding; without
// this slack a turn could rebuild the shape.
constexpr float kScaleTolerance = 1e-5f;

std::string Describe(const Component& c) { return std::string(c.typeName()) + " on \"" + c.gameObject().path() + "\""; }

// The length of each basis column is the scale on that axis. The sign is lost: a scale of -2 comes
// out as 2.
glm::vec3 ScaleOf(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}

// q and -q are the same turn, hence the abs. The dot is the cosine of half the angle between them,
// so a limit of 1 - 1e-6 lets about 0.16 degrees pass as equal.
bool Near(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - kPoseTolerance * 1e-2f; }

bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.center == b.center && a.size == b.size && a.radius == b.radius &&
           a.height == b.height && a.axis == b.axis && a.upright == b.upright;
}

// Compares contents with the copies taken at the last build, so a list edited in place is noticed.
// The cost grows with the mesh.
bool SameMesh(const ColliderState& c, const ColliderShape& desc) {
    if (desc.kind != ColliderShape::Kind::Mesh) return true;
    return desc.vertices && desc.triangles && *desc.vertices == c.builtVertices && *desc.triangles == c.builtTriangles;
}

// Bullet's damping is the share of speed lost per second; drag is a rate.
btScalar Damping(float drag) { return std::isfinite(drag) && drag > 0.0f ? 1.0f - std::exp(-drag) : 0.0f; }

// One bad component makes the squared length infinite or NaN, so two checks cover the whole pose.
bool Finite(const btTransform& t) {
    return std::isfinite(t.getOrigin().length2()) && std::isfinite(t.getRotation().length2());
}
}  // namespace

// Scale is left out because it is built into each collider's shape.
btTransform BodyState::Pose() const {
    const Transform& t = rigidbody->transform();
    return ToBt(t.position(), t.rotation());
}

// ---------------------------------------------------------------- membership

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld::Impl::~Impl() {
    // Bullet objects leave the worlds before either goes.
    while (!colliders.empty()) {
        // A component can outlive the world; with state_ null, Rigidbody's destructor does not try
        // to leave again. Detached shapes wait in `retired`, so the compounds below still point to
        // live shapes while their bodies are removed.
        colliders.back()->collider->state_ = nullptr;
        Detach(*colliders.back());
        colliders.pop_back();
    }
    while (!bodies.empty()) {
        bodies.back()->rigidbody->state_ = nullptr;
        Detach(*bodies.back());
        bodies.pop_back();
    }
}

// Bullet gets nothing yet: the next sync builds the shape and enters the proxy. The state lives on
// the heap, so the pointers to it hold while the list grows. Ids count up and are not reused, so
// an old trigger pair cannot match a newer collider.
void PhysicsWorld::Add(Collider& collider) {
    if (collider.state_) return;
    auto state = std::make_unique<ColliderState>();
    state->collider = &collider;
    state->id = impl_->nextId++;
    state->proxy.setUserPointer(state.get());
    collider.state_ = state.get();
    impl_->colliders.push_back(std::move(state));
    impl_->structureChanged = true;
}

// The state must leave Bullet before it is erased, since the query world points to the proxy
// inside it. Forgetting the id is what ends its pairs without an exit report.
void PhysicsWorld::Remove(Collider& collider) {
    ColliderState* state = collider.state_;
    auto& list = impl_->colliders;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == state; });
    if (!state || it == list.end()) return;
    impl_->Detach(*state);
    impl_->triggers.Forget(state->id);
    collider.state_ = nullptr;
    list.erase(it);
    impl_->structureChanged = true;
}

// A new body can claim colliders whose parents did not change, so the flag makes the next sync
// look up every collider's body again.
void PhysicsWorld::Add(Rigidbody& body) {
    if (body.state_) return;
    auto state = std::make_unique<BodyState>();
    state->rigidbody = &body;
    body.state_ = state.get();
    impl_->bodies.push_back(std::move(state));
    impl_->structureChanged = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    BodyState* state = body.state_;
    auto& list = impl_->bodies;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& b) { return b.get() == state; });
    if (!state || it == list.end()) return;
    impl_->Detach(*state);
    body.state_ = nullptr;
    list.erase(it);
    impl_->structureChanged = true;
}

void PhysicsWorld::Impl::Detach(ColliderState& c) {
    DropProxy(c);
    DropSolid(c);
    LeaveBody(c);
    // The body's compound may still hold this shape, so it is kept until Sync has rebuilt the
    // body.
    if (c.shape) retired.push_back(std::move(c.shape));
}

void PhysicsWorld::Impl::DropProxy(ColliderState& c) {
    if (c.queried) query.removeCollisionObject(&c.proxy);
    c.queried = false;
}

void PhysicsWorld::Impl::DropSolid(ColliderState& c) {
    if (!c.solid) return;
    dynamics.removeCollisionObject(c.solid.get());
    c.solid.reset();
    // A sleeping body that rested on this object would otherwise stay asleep in mid-air.
    wakeBodies = true;
}

void PhysicsWorld::Impl::LeaveBody(ColliderState& c) {
    if (!c.body) return;
    std::erase(c.body->members, &c);
    // The compound still contains this collider's shape until the rebuild.
    c.body->dirty = true;
    c.body = nullptr;
}

void PhysicsWorld::Impl::Detach(BodyState& b) {
    // The dynamics world keeps a plain pointer, so the body leaves it before being freed.
    if (b.body) dynamics.removeRigidBody(b.body.get());
    b.body.reset();
    for (ColliderState* member : b.members) member->body = nullptr;  // they find their body again at the next sync
    b.members.clear();
    wakeBodies = true;
}

int PhysicsWorld::colliderCount() const { return int(impl_->colliders.size()); }

// ---------------------------------------------------------------- sync

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

void PhysicsWorld::SyncCollider(Collider& collider) {
    if (collider.state_) impl_->SyncCollider(*collider.state_);
}

// Queries share one sync per frame unless something joined or left. An object moved after that
// sync is seen in the next frame, or at once through SyncTransforms or SyncCollider.
void PhysicsWorld::Impl::SyncIfNeeded() {
    if (structureChanged || syncedFrame != Engine::current().frameCount()) Sync();
}

// The order matters: a collider needs its body before its offset can be worked out, and a body
// needs finished shapes and offsets before its rebuild. Retired shapes go only after that, when no
// compound names them any more.
void PhysicsWorld::Impl::Sync() {
    for (auto& b : bodies) SyncBody(*b);
    for (auto& c : colliders) SyncAttachment(*c, structureChanged);
    for (auto& c : colliders) SyncCollider(*c);
    for (auto& b : bodies)
        if (b->dirty) RebuildBody(*b);
    retired.clear();
    structureChanged = false;
    syncedFrame = Engine::current().frameCount();
}

void PhysicsWorld::Impl::SyncBody(BodyState& b) {
    const Rigidbody& rb = *b.rigidbody;
    if (rb.isKinematic != b.kinematic || rb.detectCollisions != b.detectCollisions || !(rb.mass == b.mass))
        b.dirty = true;
    glm::mat4 m = rb.transform().localToWorldMatrix();
    // An exact comparison is enough, because WriteBack stores the matrix that its own move
    // produced; a difference means that something else moved the object.
    if (m == b.matrix) return;
    b.matrix = m;
    if (!b.body || b.dirty) return;  // the rebuild places it
    btTransform pose = b.Pose();
    if (!Finite(pose)) return;
    b.body->setWorldTransform(pose);
    // A kinematic body keeps its old interpolation transform: Bullet derives its velocity from the
    // gap between the two poses, and that velocity is what pushes other bodies.
    if (b.dynamic()) {
        // Moving a dynamic body's object sets the body down there.
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
    }
}

void PhysicsWorld::Impl::SyncAttachment(ColliderState& c, bool always) {
    const GameObject* o = &c.collider->gameObject();
    // Walks up from the object beside the stored chain. With [wheel, car] stored and the wheel now
    // under a truck, the second entry differs and the body is looked up again. Stored parents are
    // compared and not followed, so they may be gone by now.
    if (!always) {
        size_t i = 0;
        for (; o && i < c.chain.size() && c.chain[i] == o; ++i) o = o->parent();
        if (!o && i == c.chain.size()) return;  // same parents as before
    }
    c.chain.clear();
    for (o = &c.collider->gameObject(); o; o = o->parent()) c.chain.push_back(o);

    Rigidbody* rb = c.collider->attachedRigidbody();
    // A Rigidbody outside the world has no state, and its colliders then count as having no body.
    BodyState* body = rb ? rb->state_ : nullptr;
    if (body == c.body) return;
    LeaveBody(c);
    c.body = body;
    if (body) {
        body->members.push_back(&c);
        body->dirty = true;
    }
    c.matrix = glm::mat4(kNotYet);  // take the pose again, in the new frame
}

// Shape, pose and membership go in this order, because UpdateMembership puts the current shape and
// pose into the Bullet objects it adds. WriteBack also calls this for the colliders of moved
// bodies; a body marked dirty there waits for the next Sync.
void PhysicsWorld::Impl::SyncCollider(ColliderState& c) {
    Collider& collider = *c.collider;
    ColliderShape desc = collider.shape();
    glm::mat4 m = collider.transform().localToWorldMatrix();
    bool moved = !(m == c.matrix);
    // An unmoved collider passes its built scale back in, which skips the square roots and always
    // counts as equal.
    bool reshaped = Reshape(c, desc, moved ? ScaleOf(m) : c.builtScale);
    bool retriggered = collider.isTrigger != c.trigger;
    c.trigger = collider.isTrigger;
    if (moved || reshaped) {
        c.matrix = m;
        UpdatePose(c, desc, m);
    }
    UpdateMembership(c, reshaped || retriggered);
    // A new shape must replace the old one in the compound, and a trigger has no place in it.
    if (c.body && (reshaped || retriggered)) c.body->dirty = true;
}

bool PhysicsWorld::Impl::Reshape(ColliderState& c, const ColliderShape& desc, const glm::vec3& scale) {
    bool same = SameShape(desc, c.built) && SameMesh(c, desc) && Near(scale, c.builtScale, kScaleTolerance);
    if (same) return false;
    // The proxy, the solid object and the compound may all still point to the old shape at this
    // moment.
    if (c.shape) retired.push_back(std::move(c.shape));
    c.shape = BulletShape::Build(desc, scale, Describe(*c.collider));
    c.built = desc;
    // The description only borrows the collider's lists. The copies below are what SameMesh
    // compares with later.
    c.built.vertices = nullptr;
    c.built.triangles = nullptr;
    c.builtVertices = desc.vertices ? *desc.vertices : std::vector<glm::vec3>{};
    c.builtTriangles = desc.triangles ? *desc.triangles : std::vector<int>{};
    c.builtScale = scale;
    return true;
}

void PhysicsWorld::Impl::UpdatePose(ColliderState& c, const ColliderShape& desc, const glm::mat4& m) {
    const Transform& t = c.collider->transform();
    // The full matrix scales and turns the centre too: centre (0, 1, 0) on an unturned object at
    // (5, 0, 0) with scale 2 gives (5, 2, 0).
    glm::vec3 origin(m * glm::vec4(desc.center, 1.0f));
    glm::quat turn = desc.upright ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : t.rotation();
    btTransform pose = ToBt(origin, turn);
    if (!Finite(pose)) {
        if (!c.badPoseReported)
            Log::Error(Describe(*c.collider) + ": its position is not a number; it stays where it was");
        c.badPoseReported = true;
        return;
    }
    c.badPoseReported = false;
    c.pose = pose;
    c.proxy.setWorldTransform(pose);
    // Ray casts and sweeps choose candidates by broadphase box, so a stale box would make them
    // miss the collider at its new place.
    if (c.queried) query.updateSingleAabb(&c.proxy);
    if (c.solid) {
        c.solid->setWorldTransform(pose);
        dynamics.updateSingleAabb(c.solid.get());
        wakeBodies = true;
    }
    if (c.body) {
        const Transform& bt = c.body->rigidbody->transform();
        // The collider's pose as seen from its body. For an unturned body at (10, 0, 0) and an
        // origin of (10, 1, 0) the offset is (0, 1, 0); when both move together it stays the same
        // and no rebuild is needed.
        glm::quat inverse = glm::inverse(bt.rotation());
        glm::vec3 offset = inverse * (origin - bt.position());
        glm::quat relative = inverse * turn;
        if (!Near(offset, c.bodyOffset, kPoseTolerance) || !Near(relative, c.bodyTurn)) {
            c.bodyOffset = offset;
            c.bodyTurn = relative;
            c.body->dirty = true;
        }
    }
}

// Decides which worlds hold the collider. `changed` takes it out first, so that it goes back in
// with the new shape. Triggers are in the query world alone, and a body's solid colliders reach
// the dynamics world through the compound.
void PhysicsWorld::Impl::UpdateMembership(ColliderState& c, bool changed) {
    bool hasShape = c.shape != nullptr;
    bool detect = !c.body || c.body->rigidbody->detectCollisions;
    bool wantQuery = hasShape && detect;
    if (!wantQuery || changed) DropProxy(c);
    if (wantQuery && !c.queried) {
        c.proxy.setCollisionShape(c.shape->get());
        c.proxy.setWorldTransform(c.pose);
        query.addCollisionObject(&c.proxy, kProxyGroup, kProxyMask);
        c.queried = true;
    }

    bool wantSolid = hasShape && !c.body && !c.trigger;
    if (!wantSolid || changed) DropSolid(c);
    if (wantSolid && !c.solid) {
        c.solid = std::make_unique<btCollisionObject>();
        c.solid->setCollisionShape(c.shape->get());
        c.solid->setWorldTransform(c.pose);
        c.solid->setUserPointer(&c);
        bool character = c.collider->isCharacter();
        c.solid->setCollisionFlags(character ? btCollisionObject::CF_KINEMATIC_OBJECT
                                             : btCollisionObject::CF_STATIC_OBJECT);
        int group = character ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::StaticFilter;
        // The XOR clears the static and kinematic bits and leaves the others set, so this object
        // meets simulated bodies but not other fixed or kinematic ones.
        int mask =
            btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter);
        dynamics.addCollisionObject(c.solid.get(), group, mask);
        wakeBodies = true;
    }
}

void PhysicsWorld::Impl::RebuildBody(BodyState& b) {
    const Rigidbody& rb = *b.rigidbody;
    bool dynamic = !rb.isKinematic;
    // Group and mask are fixed when a body is added, so it is taken out here and added again at
    // the end.
    if (b.body) dynamics.removeRigidBody(b.body.get());

    auto compound = std::make_unique<btCompoundShape>();
    for (ColliderState* member : b.members) {
        if (!member->shape || member->trigger) continue;
        if (dynamic && member->shape->isMesh()) {
            if (!b.meshWarned)
                Log::Warning(Describe(*member->collider) + ": a mesh does not collide as part of a moving body");
            b.meshWarned = true;
            continue;
        }
        // The compound's origin is the body object's position, which Bullet takes as the centre of
        // mass.
        compound->addChildShape(ToBt(member->bodyOffset, member->bodyTurn), member->shape->get());
    }
    bool solid = compound->getNumChildShapes() > 0;
    // A body without solid colliders still falls and turns, so it gets the empty shape.
    btCollisionShape* shape = solid ? static_cast<btCollisionShape*>(compound.get()) : &b.empty;

    float mass = rb.mass;
    // Written so that NaN fails the test as well.
    if (dynamic && !(std::isfinite(mass) && mass > 0.0f)) {
        // A mass of -2 that is already recorded stays quiet on later rebuilds.
        if (!(mass == b.mass))
            Log::Error(Describe(rb) + ": mass " + std::to_string(mass) + " is not above 0; 1 is used");
        mass = 1.0f;
    }
    btVector3 inertia(0, 0, 0);
    if (dynamic && solid) compound->calculateLocalInertia(mass, inertia);
    // Bullet reads zero inertia as a body that cannot turn. This stand-by value gives a mass of 2
    // an inertia of 0.2 on each axis.
    if (dynamic && !solid) inertia = btVector3(1, 1, 1) * (0.1f * mass);
    btScalar bulletMass = dynamic ? mass : 0.0f;

    if (!b.body) {
        b.body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(bulletMass, nullptr, shape, inertia));
        b.body->setUserPointer(&b);
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(bulletMass, inertia);
    }
    // This frees the old compound, so it has to follow the switch to the new shape.
    b.compound = std::move(compound);

    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(dynamic ? flags : flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Without this flag, adding the body to the world would give it the world's gravity;
    // PrepareBodies sets gravity for each body instead.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (dynamic) {
        // A body that was kinematic still has deactivation disabled, and the plain setter does not
        // leave that state.
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->setDeactivationTime(0);
    } else {
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    }
    btTransform pose = b.Pose();
    if (Finite(pose)) {
        b.body->setWorldTransform(pose);
        // With both poses equal, a rebuild does not turn a jump into velocity.
        b.body->setInterpolationWorldTransform(pose);
    }
    b.velocity = dynamic && IsFinite(rb.velocity) ? rb.velocity : glm::vec3(0.0f);
    b.angularVelocity = dynamic && IsFinite(rb.angularVelocity) ? rb.angularVelocity : glm::vec3(0.0f);
    b.body->setLinearVelocity(ToBt(b.velocity));
    b.body->setAngularVelocity(ToBt(b.angularVelocity));
    // The world-space inertia depends on the mass and the rotation, so it is refreshed after both
    // are set.
    b.body->updateInertiaTensor();

    bool collides = rb.detectCollisions && solid;
    int group = dynamic ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::KinematicFilter;
    // With mask 0 the body touches nothing but still moves.
    int mask = !collides ? 0
               : dynamic ? btBroadphaseProxy::AllFilter
                         : btBroadphaseProxy::AllFilter ^
                               (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter);
    dynamics.addRigidBody(b.body.get(), group, mask);

    // These are the values SyncBody compares with; the mass is stored as given, not as corrected.
    b.kinematic = rb.isKinematic;
    b.detectCollisions = rb.detectCollisions;
    b.mass = rb.mass;
    b.matrix = rb.transform().localToWorldMatrix();
    b.dirty = false;
    wakeBodies = true;
}

// ---------------------------------------------------------------- step

void PhysicsWorld::FixedStep(float dt) {
    Impl& w = *impl_;
    w.Sync();
    w.PrepareBodies();
    // With 0 substeps allowed, Bullet takes a single step of exactly dt and does no splitting of
    // its own.
    w.dynamics.stepSimulation(dt, 0);
    w.WriteBack();
    // Reports come last because handlers may change the world, and the overlaps are taken at the
    // poses just written back.
    w.Report(w.triggers.Update(w.FindOverlaps()));
}

void PhysicsWorld::SceneUnloading(Scene&) { ++impl_->generation; }

void PhysicsWorld::Impl::PrepareBodies() {
    for (auto& b : bodies) {
        if (!b->body || !b->dynamic()) continue;
        Rigidbody& rb = *b->rigidbody;
        btRigidBody& body = *b->body;
        // Set before every step, so changes to the global gravity or to useGravity take effect
        // without a rebuild.
        body.setGravity(rb.useGravity ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
        body.setDamping(Damping(rb.drag), Damping(rb.angularDrag));
        // The stored pair is what was last exchanged with Bullet, so a difference means that the
        // fields were set from outside. Passing them on regardless would wake sleeping bodies
        // every step.
        if (rb.velocity != b->velocity || rb.angularVelocity != b->angularVelocity) {
            if (IsFinite(rb.velocity) && IsFinite(rb.angularVelocity)) {
                body.setLinearVelocity(ToBt(rb.velocity));
                body.setAngularVelocity(ToBt(rb.angularVelocity));
                body.activate(true);
            } else {
                Log::Error(Describe(rb) + ": its velocity is not a number; it keeps its own");
            }
            b->velocity = rb.velocity;
            b->angularVelocity = rb.angularVelocity;
        }
        if (wakeBodies) body.activate(true);
    }
    wakeBodies = false;
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& b : bodies) {
        // A sleeping body has not moved, so its object is left alone.
        if (!b->body || !b->dynamic() || !b->body->isActive()) continue;
        Rigidbody& rb = *b->rigidbody;
        const btTransform& pose = b->body->getWorldTransform();
        rb.transform().SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        // Recorded after the move, or the next sync would take the step's own result for an
        // outside move.
        b->matrix = rb.transform().localToWorldMatrix();
        rb.velocity = b->velocity = ToGlm(b->body->getLinearVelocity());
        rb.angularVelocity = b->angularVelocity = ToGlm(b->body->getAngularVelocity());
        // Moves the query proxies along, so trigger tests and ray casts see the poses after the
        // step.
        for (ColliderState* member : b->members) SyncCollider(*member);
    }
}

// ---------------------------------------------------------------- triggers

bool MayPair(const ColliderState& a, const ColliderState& b) {
    // Two colliders without a body both hold null here, which must not count as sharing one.
    if (&a == &b || (a.body && a.body == b.body)) return false;
    if (!a.collider->isTrigger && !b.collider->isTrigger) return false;
    auto bodyLike = [](const ColliderState& c) { return c.body || c.collider->isCharacter(); };
    return bodyLike(a) || bodyLike(b);
}

namespace {
// Collects the colliders that overlap one trigger.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    explicit OverlapCollector(const ColliderState& trigger) : trigger(trigger) {}
    const ColliderState& trigger;
    std::vector<const ColliderState*> found;

    // Replaces Bullet's group and mask test, which the proxies' mask of 0 would fail.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderState* other = StateOf(proxy);
        return other && MayPair(trigger, *other);
    }
    // Runs for each contact point, so one collider can be found several times; TriggerTracker
    // drops the repeats.
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const btCollisionObject* other =
            a->getCollisionObject() == &trigger.proxy ? b->getCollisionObject() : a->getCollisionObject();
        found.push_back(StateOf(other));
        return 0;
    }
};
}  // namespace

std::vector<TriggerTracker::Pair> PhysicsWorld::Impl::FindOverlaps() {
    std::vector<TriggerTracker::Pair> pairs;
    for (auto& c : colliders) {
        if (!c->queried || !c->collider->isTrigger) continue;
        OverlapCollector collector(*c);
        query.contactTest(&c->proxy, collector);
        // Two overlapping triggers find each other: ids 7 and 3 give the pair {3, 7} from both
        // sides, and it counts once.
        for (const ColliderState* other : collector.found) pairs.push_back(TriggerTracker::Of(c->id, other->id));
    }
    return pairs;
}

ColliderState* PhysicsWorld::Impl::Find(std::uint64_t id) const {
    for (auto& c : colliders)
        if (c->id == id) return c.get();
    return nullptr;
}

// Handlers may switch colliders off, deactivate objects or open another
// scene; each report looks its colliders up again and stops when the scene went.
void PhysicsWorld::Impl::Report(const TriggerTracker::Changes& changes) {
    std::uint64_t gen = generation;
    auto report = [&](const TriggerTracker::Pair& pair, bool entered) {
        ColliderState* a = Find(pair.a);
        ColliderState* b = Find(pair.b);
        // One of them left the world during an earlier report; true lets the remaining pairs go
        // on.
        if (!a || !b) return true;
        Collider& ca = *a->collider;
        Collider& cb = *b->collider;
        return Notify(ca, cb, entered, gen) && Notify(cb, ca, entered, gen);
    };
    for (auto& pair : changes.exited)
        if (!report(pair, false)) return;
    for (auto& pair : changes.entered)
        if (!report(pair, true)) return;
}

bool PhysicsWorld::Impl::Notify(Collider& self, Collider& other, bool entered, std::uint64_t gen) {
    const char* hook = entered ? "OnTriggerEnter" : "OnTriggerExit";
    GameObject* objects[2] = {&self.gameObject(), &self.bodyObject()};
    // A collider on the body's own object is told once, otherwise its object comes first and then
    // the body's.
    int count = objects[1] == objects[0] ? 1 : 2;
    for (int i = 0; i < count; ++i) {
        GameObject& object = *objects[i];
        // A copy, because a handler may add components and upset a loop over the live list.
        std::vector<Component*> receivers;
        for (auto& c : object.components()) receivers.push_back(c.get());
        for (Component* receiver : receivers) {
            if (!object.activeInHierarchy()) break;
            // A handler that throws is logged and does not keep the others from their call.
            try {
                entered ? receiver->OnTriggerEnter(other) : receiver->OnTriggerExit(other);
            } catch (const std::exception& e) {
                Log::Error(Describe(*receiver) + "." + hook + " failed: " + e.what());
            } catch (...) {
                Log::Error(Describe(*receiver) + "." + hook + " failed");
            }
            // Once the scene has gone, these objects may be gone too, so false stops the whole
            // report.
            if (generation != gen) return false;
        }
    }
    return true;
}

}  // namespace engine
