/*
 * Builds a scene from JSON text and checks that it arrives as live components: numbers, flags, an
 * enum given by name and an object given by path. Two rays then show that the loaded colliders can
 * be hit in the physics world.
 */
#include "engine/control/first_person_controller.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_collider.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ComponentsLoadFromSceneFiles) {
    OpenJson(R"({ "objects": [
        { "name": "Floor", "position": [0, -0.5, 0],
          "components": [ { "type": "BoxCollider", "fields": { "size": [10, 1, 10], "center": [0, 0, 0] } } ] },
        { "name": "Player",
          "components": [ { "type": "CharacterController", "fields": { "center": [0, 1, 0], "slopeLimit": 50 } },
                          { "type": "FirstPersonController",
                            "fields": { "cameraObject": "/Player/Camera", "walkSpeed": 2.5, "lookSpeed": 0.1 } } ],
          "children": [ { "name": "Camera", "position": [0, 1.7, 0] } ] },
        { "name": "Ball", "position": [3, 1, 0],
          "components": [ { "type": "Rigidbody", "fields": { "isKinematic": true, "mass": 2 } },
                          { "type": "SphereCollider", "fields": { "radius": 0.25, "isTrigger": true } },
                          { "type": "CapsuleCollider", "fields": { "direction": "ZAxis", "height": 3 } } ] }
    ] })");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    auto* walker = Object("/Player")->GetComponent<engine::FirstPersonController>();
    // Stops the test here, because the lines below dereference the pointer.
    ASSERT_NE(walker, nullptr);
    // The path names a child written after the component in the text, and it still has to come out
    // as that very object.
    EXPECT_EQ(walker->cameraObject, Object("/Player/Camera"));
    EXPECT_EQ(walker->walkSpeed, 2.5f);
    // The JSON never names the controller; it is the one on the same object.
    EXPECT_EQ(walker->controller(), Object("/Player")->GetComponent<engine::CharacterController>());
    EXPECT_EQ(walker->controller()->slopeLimit, 50.0f);

    engine::GameObject* ball = Object("/Ball");
    EXPECT_TRUE(ball->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(ball->GetComponent<engine::SphereCollider>()->isTrigger);
    EXPECT_EQ(ball->GetComponent<engine::CapsuleCollider>()->direction, engine::CapsuleDirection::ZAxis);
    EXPECT_EQ(Struck({3, 1, -5}, {0, 0, 1}), "Ball");
    // Straight down over the origin, where the floor's top is at y = -0.5 + 0.5 = 0, so the
    // player's controller has to be met first.
    EXPECT_EQ(Struck({0, 5, 0}, {0, -1, 0}), "Player");
}

}  // namespace
}  // namespace physics_test
