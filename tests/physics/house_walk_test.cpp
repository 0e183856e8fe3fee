/*
 * Checks the walker against the geometry and effects of the real GamePlay scene instead of boxes
 * built in code. Enter saves a record for the wanted level, opens the scene and finds the walker.
 * Walk puts that walker at a point and drives it straight on, so Enter has to come first. The
 * tests then judge how high the feet came, or where the blood particles are in relation to the
 * trap and the camera.
 */
#include <gtest/gtest.h>

#include "engine/control/first_person_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "frontend/main_menu.h"
#include "interaction/interact.h"
#include "persistence/save_load.h"
#include "tests/support/engine_fixture.h"

namespace physics_test {
namespace {

// The player walking in the authored houses.
class HouseWalkTest : public testing_support::EngineTest {
protected:
    // The record is set in memory and saved before the scene opens, so the level holds whichever
    // of the two the scene reads. Each call opens the scene anew and replaces walker.
    void Enter(int level) {
        SaveData record;
        record.Level = level;
        SaveData::SetInstance(record);
        SaveLoad::SaveProgress();
        MainMenu::CutSceneShowed = true;
        ASSERT_TRUE(OpenFile("GamePlay"));
        Frames(1);
        walker = scene().FindObjectOfType<engine::FirstPersonController>();
        ASSERT_TRUE(walker);
    }
    // Walks straight on from a point on the floor; the highest the feet came
    // and what was under them there.
    std::pair<float, std::string> Walk(glm::vec3 from, glm::vec3 heading, float seconds) {
        auto& body = walker->transform();
        body.SetPosition(from);
        // quatLookAt turns -z towards its argument, while the walker goes along +z, hence the
        // minus. The heading must not be zero or vertical.
        body.SetRotation(glm::quatLookAt(-glm::normalize(heading), glm::vec3(0, 1, 0)));
        walker->moveInput = {0, 0};
        // Still frames let the player settle after the jump, so the starting height is not taken
        // in mid-air.
        Frames(5);
        walker->moveInput = {0, 1};
        float highest = body.position().y;
        std::string under;
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            Frames(1);
            // The ray is cast only on a new highest point, so `under` belongs to that height and
            // stays empty if the feet never rise.
            if (body.position().y <= highest) continue;
            highest = body.position().y;
            engine::RaycastHit hit;
            // Starts 0.5 above the feet and is 1 long, so it looks no further than 0.5 below them.
            if (engine::Physics::Raycast(body.position() + glm::vec3(0, 0.5f, 0), {0, -1, 0}, hit, 1.0f))
                under = hit.colliderObject()->path();
        }
        walker->moveInput = {0, 0};
        return {highest, under};
    }
    engine::FirstPersonController* walker = nullptr;
};

TEST_F(HouseWalkTest, TheStepTakesTheGravesKerbButNotTheKitchenTable) {
    struct Case {
        int level;
        glm::vec3 from, heading;
        float seconds;
        bool climbs;
    };
    // The limits leave room on both sides: 0.12 lies just under the kerb's 0.15, and 0.3 allows
    // small bumps but is far below a table top at 0.75.
    for (const Case& c : {Case{1, {4.55f, 0.02f, -6.1f}, {0, 0, 1}, 1.5f, false},
                          Case{2, {55.05f, 0.02f, -6.1f}, {0.5f, 0, 0.866f}, 1.5f, false},
                          Case{6, {295.05f, 0.02f, -1.1f}, {0.5f, 0, 0.866f}, 1.5f, false},
                          Case{7, {362.6f, 0.02f, 2.0f}, {1, 0, 0}, 0.6f, true}}) {
        Enter(c.level);
        const auto [highest, under] = Walk(c.from, c.heading, c.seconds);
        SCOPED_TRACE("house " + std::to_string(c.level) + ", highest over " + under);
        // The kerb is 0.15 high, the kitchen tables 0.75.
        if (c.climbs)
            EXPECT_GT(highest, 0.12f);
        else
            EXPECT_LT(highest, 0.3f);
    }
}

TEST_F(HouseWalkTest, TheTrapsBloodRunsInTheHallWhereItSprangNotBeforeTheEyesElsewhere) {
    Enter(1);
    // Copied before the walk, because the trap is inactive once it has sprung and the drops are
    // later measured from this point.
    const glm::vec3 trap = Object("/Level1/Hall/DoorCloseTrigger")->transform().position();
    Walk({trap.x, 0.02f, trap.z - 1.5f}, {0, 0, 1}, 1.0f);  // through the trap
    EXPECT_FALSE(Object("/Level1/Hall/DoorCloseTrigger")->activeInHierarchy()) << "the trap sprang";
    walker->transform().SetPosition({3.7f, 0.02f, -3.8f});  // on into the kitchen before the blood comes
    // Time for the blood to start while the player stands in the kitchen, away from the trap.
    Seconds(7.5f);

    const engine::GameObject* blood = walker->GetComponent<Interact>()->BloodParticless;
    ASSERT_TRUE(blood);
    std::vector<engine::Particle> drops;
    for (const auto* effect : blood->GetComponentsInChildren<engine::ParticleSystem>())
        for (const engine::Particle& p : effect->particles())
            if (glm::distance(p.position, trap) < 30.0f) drops.push_back(p);  // this house, not the next ones
    ASSERT_FALSE(drops.empty()) << "the blood runs";
    const glm::vec3 eye = walker->cameraObject->transform().position();
    for (const engine::Particle& p : drops) {
        // Height is left out, since drops may fall any distance: only x and z tie them to the
        // trap. The check against the eye uses all three axes.
        EXPECT_LT(glm::distance(glm::vec2(p.position.x, p.position.z), glm::vec2(trap.x, trap.z)), 2.5f);
        EXPECT_GT(glm::distance(p.position, eye), 2.0f);
    }
}

}  // namespace
}  // namespace physics_test
