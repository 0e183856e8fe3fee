/*
 * Forwards the global physics queries to the PhysicsWorld of the current engine and holds the
 * settings shared by the whole game. Without an engine, each query logs an error and finds
 * nothing.
 */
#include "engine/physics/physics.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

GameObject* RaycastHit::colliderObject() const { return collider ? &collider->gameObject() : nullptr; }

namespace Physics {

bool queriesHitTriggers = true;
glm::vec3 gravity{0.0f, -9.81f, 0.0f};

namespace {
PhysicsWorld* World() {
    if (Engine::exists()) return &Engine::current().GetSystem<PhysicsWorld>();
    Log::Error("Physics: there is no engine to ask");
    return nullptr;
}
}  // namespace

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsWorld* world = World();
    if (!world) {
        // Clears whatever an earlier ray left in the caller's hit, so a failed query cannot pass
        // for a strike.
        hit = RaycastHit{};
        return false;
    }
    return world->Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask) {
    // The world always fills in a hit, so a yes-or-no query supplies one and discards it.
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

void SyncTransforms() {
    if (PhysicsWorld* world = World()) world->SyncTransforms();
}

}  // namespace Physics
}  // namespace engine
