/*
 * Runs rigid bodies through whole frames and checks where they end up. Each test builds a small
 * scene with Make, Box and Floor, advances it with Frames or Seconds, then reads transforms or
 * asks Struck what a ray meets. Frames always run between a change to a body and the ray that
 * checks it here. Resting heights follow from the box sizes, since the floor's top is at y = 0.
 */
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, KinematicBodyFollowsItsMovedObject) {
    engine::GameObject* door = Make("Door", {0, 0, 5});
    door->AddComponent<engine::Rigidbody>()->isKinematic = true;
    Box("RightCollider", {0, 0, 5}, {2, 2, 0.2f}, door);
    Frames(2);
    ASSERT_EQ(Struck({0, 0, 0}, {0, 0, 1}), "RightCollider");

    door->transform().SetPosition({4, 0, 5});
    Frames(2);
    // The box is 2 wide, so it covered x from -1 to 1 and now covers 3 to 5: the old ray must miss
    // and one at x = 4 must hit.
    EXPECT_EQ(Struck({0, 0, 0}, {0, 0, 1}), "");
    EXPECT_EQ(Struck({4, 0, 0}, {0, 0, 1}), "RightCollider");
    EXPECT_EQ(door->transform().position(), glm::vec3(4, 0, 5)) << "a kinematic body never moves its object";
}

TEST_F(PhysicsTest, KinematicBodyPushesADynamicOneAside) {
    Floor();
    engine::GameObject* pusher = Make("Pusher", {-3, 0.5f, 0});
    pusher->AddComponent<engine::Rigidbody>()->isKinematic = true;
    Box("Blade", {-3, 0.5f, 0}, {1, 1, 1}, pusher);
    engine::GameObject* crate = Make("Crate", {0, 0.5f, 0});
    crate->AddComponent<engine::Rigidbody>();
    crate->AddComponent<engine::BoxCollider>();
    Frames(10);
    // Sixty steps of 0.05 carry the blade 3 units, its front face going from x = -2.5 to 0.5. The
    // crate's near face starts at -0.5, so the crate has to give way and its centre ends near 1.
    for (int i = 0; i < 60; ++i) {
        pusher->transform().Translate({0.05f, 0, 0});
        Frames(1);
    }
    EXPECT_GT(crate->transform().position().x, 0.5f);
}

// The pick-up and drop of the interaction controller, as it uses a body.
TEST_F(PhysicsTest, HeldBodyIsSetDownWhereItIsDroppedAndFalls) {
    Floor();
    engine::GameObject* holder = Make("PickObjectLocation", {0, 1.5f, 0});
    engine::GameObject* key = Make("Key", {5, 0.1f, 5});
    auto* body = key->AddComponent<engine::Rigidbody>();
    key->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    Seconds(1);
    ASSERT_NEAR(key->transform().position().y, 0.1f, 0.02f);

    key->SetActive(false);
    body->detectCollisions = false;
    key->SetParent(holder);
    body->isKinematic = true;
    Seconds(1);
    // The ray goes down over the spot where the key lay; meeting the floor shows that no collider
    // was left there.
    EXPECT_EQ(Struck({5, 5, 5}, {0, -1, 0}), "Floor");

    key->SetActive(true);
    body->detectCollisions = true;
    body->isKinematic = false;
    key->SetParent(nullptr);
    // The body is already dynamic and detached when it is moved, with no frame run in between, so
    // the physics must take up this position and not one from before.
    key->transform().SetPosition({-2, 3, 1});
    Frames(1);
    EXPECT_GT(key->transform().position().y, 2.9f) << "it starts from where it was put";
    Seconds(2);
    glm::vec3 rest = key->transform().position();
    EXPECT_NEAR(rest.x, -2, 0.05f);
    // Half the key's height of 0.2, which is where its centre rests on the floor.
    EXPECT_NEAR(rest.y, 0.1f, 0.02f);
    EXPECT_EQ(Struck({-2, 5, 1}, {0, -1, 0}), "Key");
}

TEST_F(PhysicsTest, BodiesSwitchedOffCollideWithNothing) {
    Floor();
    engine::GameObject* ghost = Make("Ghost", {0, 2, 0});
    ghost->AddComponent<engine::Rigidbody>()->detectCollisions = false;
    ghost->AddComponent<engine::BoxCollider>();
    Frames(1);
    EXPECT_EQ(Struck({0, 5, 0}, {0, -1, 0}), "Floor") << "nor does it take rays";
    Seconds(1);
    // The floor reaches from y = 0 down to -1, so the centre is now below its underside.
    EXPECT_LT(ghost->transform().position().y, -1.0f) << "it falls through the floor";
}

TEST_F(PhysicsTest, NothingMovesWhileTimeStandsStill) {
    Floor();
    engine::GameObject* crate = Make("Crate", {0, 3, 0});
    crate->AddComponent<engine::Rigidbody>();
    crate->AddComponent<engine::BoxCollider>();
    engine::Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(crate->transform().position(), glm::vec3(0, 3, 0));
    engine::Time::SetTimeScale(1);
    Seconds(1);
    EXPECT_LT(crate->transform().position().y, 1.0f);
}

TEST_F(PhysicsTest, BadBodyValuesAreReportedAndReplaced) {
    Floor();
    engine::GameObject* crate = Make("Crate", {0, 3, 0});
    auto* body = crate->AddComponent<engine::Rigidbody>();
    // Set before the first frame, so the body enters the simulation with the bad value; the NaN
    // below reaches one that is already moving.
    body->mass = 0;
    crate->AddComponent<engine::BoxCollider>();
    Seconds(0.5f);
    body->velocity = {NAN, 0, 0};
    Seconds(2);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    // A count of exactly one also shows that the report is not repeated on each frame.
    EXPECT_EQ(LoggedContaining(engine::LogLevel::Error, "mass 0"), 1);
    EXPECT_EQ(LoggedContaining(engine::LogLevel::Error, "velocity is not a number"), 1);
}

}  // namespace
}  // namespace physics_test
