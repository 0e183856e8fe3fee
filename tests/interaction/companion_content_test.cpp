/*
 * Plays the real gameplay scene house by house and checks that its companion is built, placed and
 * able to walk where the game sends it. Play opens a house, the engine is then stepped frame by
 * frame, and the companion's position, animation and hint are watched on the way. The long house 4
 * test also feeds steps to the input script to act as the player. The last test asks the
 * navigation world directly for the paths between the points.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/automation/input_script.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/render/mesh_renderer.h"
#include "game/game_controller.h"
#include "game/game_manager.h"
#include "interaction/companion_movement.h"
#include "interaction/follow_dog_text.h"
#include "interaction/interact.h"
#include "interaction/object_trigger.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "tests/interaction/gameplay_scene_fixture.h"

namespace {
using engine::GameObject;
using engine::LogLevel;

// How far, in world units, a companion or the end of a path may be from a point and still count as
// there.
constexpr float kArrived = 0.3f;
const char* const kDog4 = "/Level4/BackRoom/Dog";

// The gameplay scene as a saved game that has reached house n, past the cutscene.
class CompanionContentTest : public interact_test::HousePlayTest {
protected:
    std::string Level(int house) { return "/Level" + std::to_string(house); }
    // The one companion of the house.
    GameObject* CompanionOf(int house) {
        auto all = Object(Level(house))->GetComponentsInChildren<CompanionMovement>(true);
        // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that returns
        // a value. With no companion the result is null, so callers test it before use.
        EXPECT_EQ(all.size(), 1u) << "house " << house;
        return all.empty() ? nullptr : &all[0]->gameObject();
    }
    // Houses count from 1 and points from 0: PointOf(4, 2) reads the third point of Levels[3].
    glm::vec3 PointOf(int house, int index) {
        return GameController::instance->Levels[size_t(house - 1)]
            .companionPoints[size_t(index)]
            ->transform()
            .position();
    }
    // Being close is not enough, as a companion may just be passing the point: it must also have
    // stopped. The companion must have a NavMeshAgent, because its velocity is read without a
    // check.
    bool StandsAt(GameObject& companion, const glm::vec3& point) {
        auto* agent = companion.GetComponent<engine::NavMeshAgent>();
        return glm::distance(companion.transform().position(), point) < kArrived && glm::length(agent->velocity()) == 0;
    }
    // Waits for a companion already on its way; it does not send it anywhere. The seconds are a
    // limit, not a duration: the loop ends at the first frame on which the companion stands there.
    // The question is asked again at the end so that arriving on the very last frame still counts.
    bool WalkTo(GameObject& companion, const glm::vec3& point, float seconds) {
        for (int frame = 0; frame < int(seconds / kFrame) && !StandsAt(companion, point); ++frame) engine->Step(kFrame);
        return StandsAt(companion, point);
    }
    static bool Drawn(GameObject& part) { return part.GetComponent<engine::MeshRenderer>() != nullptr; }
};

// Each part the dog is made of is drawn, and the clips move only its parts:
// the agent owns the dog's own position.
void ExpectADog(GameObject& dog) {
    for (const char* part :
         {"polySurface1", "Head/Skull", "Head/Snout", "Head/EarLeft", "Head/EarRight", "LegFrontLeft/Knee/Paw",
          "LegFrontRight/Knee/Paw", "LegBackLeft/Knee/Paw", "LegBackRight/Knee/Paw", "Tail/Brush"}) {
        GameObject* found = dog.Find(part);
        // A failed ASSERT leaves this function only; the calling test goes on with its remaining
        // checks.
        ASSERT_NE(found, nullptr) << part;
        EXPECT_NE(found->GetComponent<engine::MeshRenderer>(), nullptr) << part;
    }
    auto* clips = dog.GetComponent<engine::Animation>();
    ASSERT_NE(clips, nullptr);
    std::vector<std::string> names;
    for (const auto& clip : clips->clips) {
        names.push_back(clip.name);
        // Idle is the one clip allowed to play once and stop; a walk that did not loop would
        // freeze the legs partway.
        EXPECT_TRUE(clip.loop || clip.name == CompanionMovement::kIdleClip) << clip.name;
        auto expectParts = [&](const std::vector<engine::PartPose>& poses) {
            for (const auto& pose : poses) {
                // An empty part name would mean a pose without a named part, and the clips must
                // leave the dog's own transform to the agent.
                EXPECT_FALSE(pose.part.empty()) << clip.name;
                EXPECT_NE(dog.Find(pose.part), nullptr) << clip.name << " moves " << pose.part;
            }
        };
        expectParts(clip.poses);
        for (const auto& key : clip.keys) expectParts(key.poses);
    }
    // Compared as a list, so an extra clip, a missing one or a different order fails as well.
    EXPECT_EQ(names, (std::vector<std::string>{CompanionMovement::kWalkClip, CompanionMovement::kIdleClip}));
}

TEST_F(CompanionContentTest, EveryHouseHasItsCompanionWhichWalksToPointZeroAndShowsTheHint) {
    for (int house = 1; house <= 6; ++house) {
        SCOPED_TRACE("house " + std::to_string(house));
        Play(house);
        GameObject* companion = CompanionOf(house);
        ASSERT_NE(companion, nullptr);
        ASSERT_NE(companion->GetComponent<engine::NavMeshAgent>(), nullptr);
        ASSERT_NE(companion->GetComponent<FollowDogText>(), nullptr);
        // The label is shared: the companion's script must point at the very object the controller
        // holds, not at a copy in the house.
        EXPECT_EQ(companion->GetComponent<FollowDogText>()->FollowText, GameController::instance->FollowText);
        if (house == 6) {
            EXPECT_EQ(companion->name, "GirlGhost");
            EXPECT_NE(companion->GetComponent<engine::Animator>(), nullptr);
        } else {
            EXPECT_EQ(companion->name, "Dog");
            ExpectADog(*companion);
        }
        if (house == 4) {
            EXPECT_EQ(companion->path(), kDog4) << "the one the burn hides";
        }

        // Whatever the label showed before, the hint comes 3 s after the companion woke.
        GameObject& hint = *GameController::instance->FollowText;
        // Hides the label first, so that seeing it again in the loop means the hint has been shown
        // anew.
        GameController::instance->CallOperation("TextHiding");
        bool walked = false, hintEarly = false, hintOnTime = false;
        float time = 0.0f;
        // Runs until the companion has arrived and 3.2 s have passed, or 30 s at most. One that
        // arrives after 1 s is still watched up to 3.2 s, so the hint's moment is not missed. The
        // label must be hidden before 2.9 s and seen between 3.0 and 3.2 s; the gap between the
        // two windows leaves room for a frame's rounding.
        for (; time < 30.0f && (time < 3.2f || !StandsAt(*companion, PointOf(house, 0))); time += kFrame) {
            engine->Step(kFrame);
            hintEarly |= time < 2.9f && hint.activeSelf();
            hintOnTime |= time > 3.0f && time < 3.2f && hint.activeSelf();
            // Gathered over all frames, because the walk is over by the time the loop ends. The
            // ghost of house 6 is driven by an Animator, the dogs by Animation clips.
            if (house == 6)
                walked |= companion->GetComponent<engine::Animator>()->GetBool("Walk");
            else
                walked |= companion->GetComponent<engine::Animation>()->IsPlaying(CompanionMovement::kWalkClip);
        }
        EXPECT_FALSE(hintEarly);
        EXPECT_TRUE(hintOnTime);
        EXPECT_TRUE(StandsAt(*companion, PointOf(house, 0)));
        EXPECT_TRUE(walked) << "walked there with its walk";
        // Gives the animation a moment to change over after the companion has stopped.
        Frames(2);
        if (house == 6) {
            EXPECT_TRUE(companion->GetComponent<engine::Animator>()->IsInState("Idle"));
        } else {
            EXPECT_FALSE(companion->GetComponent<engine::Animation>()->IsPlaying(CompanionMovement::kWalkClip));
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

// The dog of house 4 is put in the hall by the trap the player walks into and
// walks on into the back room; the player carries the meat from the kitchen and drops it into the
// cage, and the dog follows it in; the heater then switched on, the dog is burnt there.
TEST_F(CompanionContentTest, HouseFourDogGoesFromTheTrapToTheBackRoomAndIntoTheCageForTheMeatAndBurns) {
    Play(4);
    GameObject& dog = *Object(kDog4);
    // The dog has to settle at its first point before the player sets off, so that a later
    // sighting in the hall is the trap's work and not part of this walk.
    ASSERT_TRUE(WalkTo(dog, PointOf(4, 0), 30.0f));

    // In through the front door: the trap puts the dog in the hall and it
    // walks on into the back room.
    Interact& controller = interact();
    auto& script = engine->GetSystem<engine::InputScript>();
    // Load answers with an error text, and an empty one means the script was accepted.
    ASSERT_EQ(script.Load(nlohmann::json::parse(R"([{"walkTo": "/Level4/Hall"}, {"wait": 0.1}])")), "");
    bool putInTheHall = false;
    for (int frame = 0; frame < int(30.0f / kFrame) && !script.finished(); ++frame) {
        engine->Step(kFrame);
        // Looked at on every frame, because the dog walks on at once and is no longer there when
        // the script ends.
        putInTheHall |=
            glm::distance(dog.transform().position(), controller.extraDogPoint->transform().position()) < 0.3f;
    }
    ASSERT_TRUE(script.finished() && !script.failed());
    EXPECT_TRUE(putInTheHall);
    ASSERT_TRUE(WalkTo(dog, PointOf(4, 1), 20.0f));

    // Taken before the meat is touched. Placing the meat must bring the count down by one and
    // burning the dog by one more, so the end result is open - 2.
    const int open = GameManager::Instance().Objectives;
    ASSERT_EQ(script.Load(nlohmann::json::parse(R"([
        {"walkTo": "/Level4/Kitchen/Meat"}, {"lookAt": "/Level4/Kitchen/Meat"}, {"wait": 0.2},
        {"tap": "/Canvas/Hud/PickButton"}, {"wait": 0.2},
        {"walkTo": "/Level4/BackRoom/Cage/MeatTrigger"}, {"lookAt": "/Level4/BackRoom/Cage/MeatTrigger"},
        {"wait": 0.2}, {"tap": "/Canvas/Hud/DropButton"}, {"wait": 1.5}])")),
              "");
    // The frame limit keeps a script that gets stuck from running for ever; it then fails on the
    // finished check below.
    for (int frame = 0; frame < int(90.0f / kFrame) && !script.finished(); ++frame) engine->Step(kFrame);
    ASSERT_TRUE(script.finished());
    ASSERT_FALSE(script.failed());

    EXPECT_TRUE(controller.meatPlaced);
    EXPECT_EQ(GameManager::Instance().Objectives, open - 1);
    // The third point lies in the cage. The dog must have reached it before the heater is used,
    // since the script that follows expects the burn to be offered at once.
    EXPECT_TRUE(WalkTo(dog, PointOf(4, 2), 15.0f)) << "into the cage";
    EXPECT_TRUE(Logged(LogLevel::Info, "its a dog")) << "the cage knows it is in";

    // The heater, switched on now, opens the cage and switches its box off:
    // the cage is still what the view finds, and offers the burn.
    ASSERT_EQ(script.Load(nlohmann::json::parse(R"([
        {"walkTo": "/Level4/BackRoom/Heater"}, {"lookAt": "/Level4/BackRoom/Heater"}, {"wait": 0.2},
        {"tap": "/Canvas/Hud/ActionButton"}, {"wait": 0.2}, {"expect": {"log": "light 444"}},
        {"lookAt": "/Level4/BackRoom/Cage/cage"}, {"wait": 0.2},
        {"expect": {"path": "/Canvas/Hud/ActionButton", "active": true}},
        {"tap": "/Canvas/Hud/ActionButton"}, {"wait": 0.2}, {"expect": {"log": "just check in"}}])")),
              "");
    // The script's own expectations have to be met in order: the heater's log line, then the
    // action button while looking at the cage, then the burn's log line. Any that is not met marks
    // the script as failed.
    for (int frame = 0; frame < int(30.0f / kFrame) && !script.finished(); ++frame) engine->Step(kFrame);
    ASSERT_TRUE(script.finished());
    EXPECT_FALSE(script.failed());
    EXPECT_EQ(GameManager::Instance().Objectives, open - 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The points a companion is sent to lie on the mesh, each reached from
// where it is sent from.
TEST_F(CompanionContentTest, EveryPointIsReachedFromWhereTheCompanionSetsOut) {
    Play(1);
    // Only one house is in play, so the others are switched on by hand for their companions and
    // points to be in the scene together. The frames after it let the engine take them in before a
    // path is asked for.
    for (int n = 1; n <= 7; ++n) Object(Level(n))->SetActive(true);
    Frames(2);
    auto& nav = engine->GetSystem<engine::NavigationWorld>();
    auto reached = [&](const glm::vec3& from, const glm::vec3& to) {
        engine::NavPath path = nav.FindPath(from, to);
        // The last corner is compared with the goal as well, so a path that ends short of a point
        // fails even if it is called complete. The check for an empty list must come before
        // back(), which needs at least one corner.
        return path.complete && !path.corners.empty() && glm::distance(path.corners.back(), to) < kArrived;
    };
    for (int house = 1; house <= 6; ++house) {
        SCOPED_TRACE("house " + std::to_string(house));
        glm::vec3 start = CompanionOf(house)->transform().position();
        EXPECT_TRUE(reached(start, PointOf(house, 0)));
    }
    // The trap moves the dog here, so this and not the dog's starting place is where the walk to
    // the back room begins.
    glm::vec3 extra = interact().extraDogPoint->transform().position();
    EXPECT_TRUE(reached(extra, PointOf(4, 1)));
    EXPECT_TRUE(reached(PointOf(4, 1), PointOf(4, 2)));
    EXPECT_TRUE(reached(PointOf(4, 0), PointOf(4, 2))) << "the meat may come before the trap";
}

}  // namespace
