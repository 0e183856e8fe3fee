#pragma once
// The inside of PhysicsWorld; internal to the physics layer.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/physics/trigger_tracker.h"
#include "engine/physics/world_state.h"

namespace engine {

// Two Bullet worlds: the query world holds one object per collider, for
// rays, sweeps and trigger tests; the dynamics world holds what collides:
// the solid colliders that belong to no body, and one compound body per
// Rigidbody.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    btCollisionDispatcher queryDispatcher{&config};
    btDbvtBroadphase queryBroadphase;
    btCollisionWorld query{&queryDispatcher, &queryBroadphase, &config};

    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::vector<std::unique_ptr<BodyState>> bodies;
    // Shapes a body's compound may still name until the body is built again.
    std::vector<std::unique_ptr<BulletShape>> retired;
    TriggerTracker triggers;
    std::uint64_t nextId = 1;
    std::uint64_t generation = 0;  // changes when a scene goes: trigger reports stop
    bool structureChanged = true;
    bool wakeBodies = false;
    int syncedFrame = -1;

    ~Impl();
    void Detach(ColliderState& c);
    void Detach(BodyState& b);
    void DropProxy(ColliderState& c);  // out of the query world
    void DropSolid(ColliderState& c);  // out of the dynamics world
    void LeaveBody(ColliderState& c);

    // Sync: bring Bullet in step with the objects, fields and hierarchy.
    void SyncIfNeeded();
    void Sync();
    void SyncBody(BodyState& b);
    void SyncAttachment(ColliderState& c, bool always);
    void SyncCollider(ColliderState& c);
    bool Reshape(ColliderState& c, const ColliderShape& desc, const glm::vec3& scale);
    void UpdatePose(ColliderState& c, const ColliderShape& desc, const glm::mat4& matrix);
    void UpdateMembership(ColliderState& c, bool reshaped);
    void RebuildBody(BodyState& b);

    // Step.
    void PrepareBodies();
    void WriteBack();
    std::vector<TriggerTracker::Pair> FindOverlaps();
    void Report(const TriggerTracker::Changes& changes);
    bool Notify(Collider& self, Collider& other, bool entered, std::uint64_t gen);

    ColliderState* Find(std::uint64_t id) const;
};

// Whether two colliders may report a trigger pair, by the rule in physics_world.h.
bool MayPair(const ColliderState& a, const ColliderState& b);
// A collider of the character's own object tree or of its own body.
bool IsOwnCollider(const ColliderState& self, const ColliderState& other);
// The collider a Bullet object or proxy of the query world stands for; null for none.
const ColliderState* StateOf(const btCollisionObject* object);
const ColliderState* StateOf(const btBroadphaseProxy* proxy);

}  // namespace engine
