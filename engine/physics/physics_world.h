#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;

// Where a swept character capsule first touched something.
struct SweepHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
    Collider* collider = nullptr;
};

// A solid collider a character capsule overlaps: moving it `depth` along
// `normal` frees it.
struct Penetration {
    glm::vec3 normal{0.0f};
    float depth = 0.0f;
};

// The physics of one engine, over Bullet: colliders and bodies join it while
// they are active and enabled. Each fixed step it takes the poses of moved
// objects, steps the bodies, writes dynamic poses back and reports trigger
// entries and exits.
//
// Trigger reports follow the common engines' rule: a pair reports when at
// least one of the two colliders is a trigger and at least one belongs to a
// body (a kinematic body counts, and so does a character capsule). Colliders
// of one body never pair. OnTriggerEnter/OnTriggerExit(other) run on every
// component of the collider's object and, when the collider belongs to a
// body on another object, of the body's object; enabled or not, as in the
// common engines, as long as the object is active. A collider that leaves the
// world (switched off, object deactivated or destroyed) drops its pairs
// without an exit; coming back inside reports a new entry.
class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;
    void SceneUnloading(Scene& scene) override;

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 int layerMask);
    // Takes the poses of every moved object now.
    void SyncTransforms();

    // The character controller's queries; solid colliders only, its own left out.
    std::optional<SweepHit> SweepCapsule(const CharacterController& self, const glm::vec3& center,
                                         const glm::vec3& motion);
    std::vector<Penetration> CapsuleOverlaps(const CharacterController& self, const glm::vec3& center);
    // Brings one collider's pose up to date after its object moved.
    void SyncCollider(Collider& collider);

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    // The current engine's world, for colliders and bodies; leaving never
    // creates one and does nothing once the engine is gone.
    template <class Member>
    static void JoinCurrent(Member& member) {
        Engine::current().GetSystem<PhysicsWorld>().Add(member);
    }
    template <class Member>
    static void LeaveCurrent(Member& member) {
        if (!Engine::exists()) return;
        if (auto* world = Engine::current().FindSystem<PhysicsWorld>()) world->Remove(member);
    }

    int colliderCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
