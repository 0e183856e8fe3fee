/*
 * Walks a first-person player over a floor and checks its position after a known time. The fixture
 * builds the player and lets it settle; the tests then set moveInput or lookInput, run frames and
 * read At(). The speed is 2 units a second, so a free walk of one second covers 2 units, and the
 * expected positions follow from that and from the capsule's radius of 0.5. Heading zero looks
 * along +z, and x is to the right.
 */
#include "engine/control/first_person_controller.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::FirstPersonController;

// A player standing on a floor: capsule 2 high (its feet at the object's
// origin), camera child at eye height.
class CharacterTest : public PhysicsTest {
protected:
    // The player starts 0.1 above the floor, and the ten frames let it drop, so tests begin with
    // it standing. Walker fields are set before those frames run.
    CharacterTest() {
        Floor();
        player = Make("Player", {0, 0.1f, 0});
        player->tag = "Player";
        auto* capsule = player->AddComponent<engine::CharacterController>();
        capsule->center = {0, 1, 0};
        camera = Make("Camera", {0, 1.7f, 0}, player);
        walker = player->AddComponent<FirstPersonController>();
        walker->cameraObject = camera;
        walker->walkSpeed = 2.0f;
        Frames(10);
    }
    glm::vec3 At() const { return player->transform().position(); }

    engine::GameObject* player = nullptr;
    engine::GameObject* camera = nullptr;
    FirstPersonController* walker = nullptr;
};

TEST_F(CharacterTest, StandsOnTheFloorAndWalksForward) {
    EXPECT_NEAR(At().y, 0.0f, 0.03f) << "it settled onto the floor";
    EXPECT_TRUE(walker->controller()->isGrounded());
    walker->moveInput = {0, 1};
    Seconds(1);
    EXPECT_NEAR(At().z, 2.0f, 0.05f);
    EXPECT_NEAR(At().x, 0.0f, 1e-3f);
    EXPECT_NEAR(At().y, 0.0f, 0.03f);

    walker->moveInput = {1, 1};  // a full diagonal is no faster
    Seconds(1);
    // Measured from z = 2, where the first walk ended, and with y taken out. An unlimited {1, 1}
    // has length 1.41 and would cover 2.83.
    EXPECT_NEAR(glm::length(At() - glm::vec3(0, At().y, 2)), 2.0f, 0.05f);
}

TEST_F(CharacterTest, EngineStickSteersWhileMoveInputIsZero) {
    engine->GetSystem<engine::Input>().SetMoveAxis({1, 0});
    Seconds(1);
    EXPECT_NEAR(At().x, 2.0f, 0.05f);

    // The engine's axis still holds {1, 0}. That x stays at 2 shows the two sticks are not added
    // together.
    walker->moveInput = {0, 1};  // a component's own stick wins
    Seconds(1);
    EXPECT_NEAR(At().x, 2.0f, 0.05f);
    EXPECT_NEAR(At().z, 2.0f, 0.05f);
}

TEST_F(CharacterTest, StopsAtAWallAndSlidesAlongIt) {
    Box("Wall", {0, 1.5f, 3}, {20, 3, 0.2f});
    walker->moveInput = {0, 1};
    Seconds(3);
    // Comes to 2.4; unhindered, three seconds would have carried the player to z = 6.
    float stop = 3 - 0.1f - 0.5f;  // the wall's face less the capsule's radius
    EXPECT_LE(At().z, stop);
    EXPECT_GT(At().z, stop - 0.05f);
    EXPECT_TRUE(engine::Has(walker->controller()->collisionFlags(), engine::CollisionFlags::Sides));

    walker->moveInput = glm::normalize(glm::vec2(1, 1));
    Seconds(1);
    // The 45 degree input has a sideways share of 0.707, so one second along the wall gives about
    // 1.41.
    EXPECT_NEAR(At().x, 2.0f * std::sqrt(0.5f), 0.05f) << "the along-wall part of the walk goes on";
    EXPECT_LE(At().z, stop);
}

TEST_F(CharacterTest, StepsOverALowEdgeButNotAHighOne) {
    // The threshold's top is at 0.2 and the crate's at 0.8. They don't overlap in x, so the walk
    // at x = 0 meets only the first and the one at x = 3 only the second.
    Box("Threshold", {0, 0.1f, 2}, {4, 0.2f, 0.4f});
    Box("Crate", {3, 0.4f, 2}, {1.5f, 0.8f, 1.5f});
    walker->moveInput = {0, 1};
    Seconds(2);
    EXPECT_GT(At().z, 3.0f);
    EXPECT_NEAR(At().y, 0.0f, 0.03f) << "and down again on the far side";

    player->transform().SetPosition({3, 0, 0});
    Seconds(2);
    // The crate's near face is at 1.25, so the capsule's centre stops near 0.75; the limit of 0.8
    // leaves 0.05 of slack.
    EXPECT_LT(At().z, 2 - 0.75f - 0.45f);
}

TEST_F(CharacterTest, LeaningOnACountersEdgeFromAStepDoesNotClimbIt) {
    // The mat's top is at 0.25 and runs under the counter's front face at z = 1.7. From the mat
    // the counter rises only 0.65 more, against 0.9 from the floor.
    Box("Mat", {0, 0.125f, 1}, {4, 0.25f, 1.5f});
    Box("Counter", {0, 0.45f, 2}, {4, 0.9f, 0.6f});
    walker->moveInput = {0.3f, 1};
    Seconds(2);
    EXPECT_NEAR(At().y, 0.25f, 0.03f) << "on the mat, not on the counter";
    EXPECT_LT(At().z, 1.7f - 0.5f + 0.01f);
}

TEST_F(CharacterTest, FallsOntoTheFloorFromAbove) {
    player->transform().SetPosition({0, 3, 0});
    Seconds(2);
    EXPECT_NEAR(At().y, 0.0f, 0.03f);
    EXPECT_TRUE(walker->controller()->isGrounded());
}

TEST_F(CharacterTest, LookTurnsTheBodyAndTiltsTheCamera) {
    walker->lookSpeed = 0.2f;
    walker->lookInput = {450, 0};  // 90 degrees to the right
    Frames(1);
    EXPECT_EQ(walker->lookInput, glm::vec2(0)) << "the frame's look is used up";
    glm::vec3 ahead = player->transform().forward();
    EXPECT_NEAR(ahead.x, 1.0f, 1e-4f);

    walker->lookInput = {0, 50};
    Frames(1);
    float pitch = camera->transform().localEulerAngles().x;
    // A positive x angle tilts down. 50 times 0.2 gives ten degrees up, which is -10 and reads as
    // 350.
    EXPECT_NEAR(pitch, 350.0f, 1e-2f) << "ten degrees up";
    EXPECT_GT(camera->transform().forward().y, 0.0f);

    walker->lookInput = {0, -100000};
    Frames(1);
    // The input asks for 20000 degrees down; the tilt stops at maxPitch.
    EXPECT_NEAR(camera->transform().localEulerAngles().x, walker->maxPitch, 1e-2f);

    walker->moveInput = {0, 1};
    Seconds(1);
    // The camera is still tilted fully down, yet the full 2 units are covered: the body's heading
    // steers the walk, not the camera's.
    EXPECT_NEAR(At().x, 2.0f, 0.05f) << "walking follows the new heading";
    EXPECT_NEAR(At().z, 0.0f, 1e-3f);
}

TEST_F(CharacterTest, StandsStillWhileTimeStandsStill) {
    engine::Time::SetTimeScale(0);
    walker->moveInput = {0, 1};
    walker->lookInput = {100, 100};
    Seconds(1);
    EXPECT_NEAR(At().z, 0.0f, 1e-6f);
    EXPECT_NEAR(player->transform().forward().x, 0.0f, 1e-6f);
}

TEST_F(CharacterTest, TriggerVolumesReportThePlayer) {
    engine::BoxCollider* trap = Box("DoorCloseTrigger", {0, 1, 3}, {4, 2, 1});
    trap->isTrigger = true;
    auto* trapLog = trap->gameObject().AddComponent<TriggerRecorder>();
    auto* playerLog = player->AddComponent<TriggerRecorder>();
    walker->moveInput = {0, 1};
    // The volume spans z 2.5 to 3.5 and the walk ends near 4, where the capsule's back is just at
    // the far face. Whether an exit is reported would hang on rounding, so only entries are
    // counted.
    Seconds(2);
    EXPECT_GT(At().z, 3.0f) << "a trigger does not block";
    EXPECT_EQ(trapLog->entered, 1);
    EXPECT_EQ(playerLog->entered, 1);
    EXPECT_EQ(playerLog->lastOther, trap);
}

}  // namespace
}  // namespace physics_test
