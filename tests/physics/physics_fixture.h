/*
 * Gives the physics tests an empty scene and short helpers to fill it and query it. The
 * constructor registers the component types and opens the scene, so a derived fixture can build
 * objects in its own constructor. Make creates an object, Box adds a collider to one, and Struck
 * turns a raycast into a name that is easy to compare. Pointers handed out are not the test's to
 * delete.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/control/control_components.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/engine_fixture.h"

namespace physics_test {

// Counts the trigger reports its object receives.
class TriggerRecorder : public engine::Component {
    HF_COMPONENT(TriggerRecorder)
public:
    int entered = 0;
    int exited = 0;
    // Overwritten by enter and exit alike, so it names the collider of the latest report of either
    // kind.
    engine::Collider* lastOther = nullptr;
    void OnTriggerEnter(engine::Collider& other) override {
        ++entered;
        lastOther = &other;
    }
    void OnTriggerExit(engine::Collider& other) override {
        ++exited;
        lastOther = &other;
    }
};

// An open scene built in code, with helpers for boxes and bodies.
class PhysicsTest : public testing_support::EngineTest {
protected:
    PhysicsTest() {
        engine::RegisterPhysicsComponents(engine->registry());
        engine::RegisterControlComponents(engine->registry());
        engine->OpenScene(std::make_unique<engine::Scene>("Physics"));
    }

    engine::GameObject* Make(const std::string& name, glm::vec3 position, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = scene().CreateObject(name, parent);
        // A world position even under a parent: a box made at {-3, 0.5, 0} below a pusher at that
        // point lies on the pusher, not 3 further on.
        o->transform().SetPosition(position);
        return o;
    }
    engine::BoxCollider* Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                             engine::GameObject* parent = nullptr) {
        auto* box = Make(name, position, parent)->AddComponent<engine::BoxCollider>();
        box->size = size;
        return box;
    }
    // A floor whose top is at y = 0.
    engine::BoxCollider* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

    // The object struck by a ray, or "" when nothing is.
    std::string Struck(glm::vec3 origin, glm::vec3 direction, int mask = engine::Physics::DefaultRaycastLayers) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(origin, direction, hit, std::numeric_limits<float>::infinity(), mask)) return "";
        // The collider's object, not the body's: for a box below a door with a body this is the
        // box's name.
        return hit.colliderObject()->name;
    }
};

}  // namespace physics_test
