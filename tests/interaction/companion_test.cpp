/*
 * Runs a small scene built as JSON and checks how CompanionMovement walks the dog or the ghost
 * girl between the points of the current level. Layout describes the floor, points, cage and
 * sleeping companions, and the fixture loads it afresh for each test. A test then calls Wake,
 * which sets the level in the shared GameManager before activating a companion, and steps frames
 * with WalkTo until it arrives. The cage helpers drop things into a trigger volume to see whether
 * the dog is called. GameManager and the time scale are global state, so a test has to set what it
 * relies on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "game/game_manager.h"
#include "interaction/companion_movement.h"
#include "interaction/interact.h"
#include "persistence/save_data.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::GameObject;
using engine::LogLevel;
using nlohmann::json;

// One simulation step. Time budgets are divided by it, so the default 10 seconds in WalkTo comes
// to about 600 steps.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kArrived = 0.2f;

// Without a components argument the object is a bare transform, which is enough for points and
// body parts. Passing false for active leaves it asleep until SetActive(true).
json At(const std::string& name, glm::vec3 p, json components = json::array(), bool active = true) {
    return {{"name", name}, {"active", active}, {"position", {p.x, p.y, p.z}}, {"components", components}};
}
json Component(const std::string& type, json fields = json::object()) { return {{"type", type}, {"fields", fields}}; }

// Parts the clips move: the legs swing while walking, the tail wags while idle.
json Clips() {
    // Each clip moves a different part and both loop, so a clip name read seconds later, long past
    // 0.3 or 0.8 seconds, still tells walking from idling.
    return json::array({{{"name", "Walk"},
                         {"duration", 0.3},
                         {"loop", true},
                         {"poses", {{{"part", "Leg"}, {"rotation", {30, 0, 0}}}}}},
                        {{"name", "Simple Idle"},
                         {"duration", 0.8},
                         {"loop", true},
                         {"poses", {{{"part", "Tail"}, {"rotation", {0, 25, 0}}}}}}});
}

// The animation component is the caller's choice, since the dog and the ghost girl differ only
// there. The companion is created inactive because waking is what sends it to a point, and the
// level must be set first. From z = -8 to Point0 at z = 6 is 14 units, about 3.5 seconds at speed
// 4 and well within WalkTo's limit.
json Companion(const std::string& name, json animation) {
    json companion = At(name, {0, 0, -8},
                        {Component("NavMeshAgent", {{"speed", 4.0}}), animation, Component("CompanionMovement"),
                         Component("FollowDogText", {{"FollowText", "/Canvas/FollowHint"}})},
                        false);
    companion["children"] = {At("Leg", {0, 0.2f, 0.3f}), At("Tail", {0, 0.4f, -0.4f})};
    return companion;
}

// A 30 x 30 floor with the companion points of four levels: level 1 and 3
// have point 0, level 2 has none, level 4 has points 0 to 2, the last inside
// the cage, whose volume holds the meat dropped into it. The dog and the
// ghost girl sleep until a test wakes one.
json Layout() {
    // Extra is a place in the scene but is in no level's list, so ChangePosition cannot lead
    // there; only a direct move of the transform can.
    json points = json::array();
    for (auto [name, p] : {std::pair{"Point0", glm::vec3(0, 0, 6)}, std::pair{"Point1", glm::vec3(-6, 0, 0)},
                           std::pair{"Point2", glm::vec3(8, 0, 0)}, std::pair{"Extra", glm::vec3(-6, 0, -8)}})
        points.push_back(At(name, p));
    auto level = [](json paths) { return json{{"companionPoints", paths}}; };
    // The array counts from zero while levels count from one: the empty second entry is level 2,
    // and the fourth holds the three points of level 4.
    json levels = {level({"/Points/Point0"}), level(json::array()), level({"/Points/Point0"}),
                   level({"/Points/Point0", "/Points/Point1", "/Points/Point2"})};
    // A box 0.2 high centred on y = -0.1 has its top at y = 0, the height at which the points lie.
    json floor =
        At("Floor", {0, -0.1f, 0},
           {Component("BoxCollider", {{"size", {30, 0.2, 30}}}), Component("NavMeshSource", {{"mode", "Walkable"}})});
    // Centred on y = 0.5 and 1.0 high, the volume reaches from the floor to y = 1 around Point2.
    // Being a trigger, it lets the meat and the dog pass into it.
    json cage = At("CageVolume", {8, 0.5f, 0},
                   {Component("BoxCollider", {{"isTrigger", true}, {"size", {1.2, 1.0, 1.2}}}),
                    Component("ObjectTrigger", {{"dog4", "/Dog"}})});
    // Parked far below the floor and kinematic, the meat neither falls nor touches the cage until
    // DropIntoCage releases it.
    json meat =
        At("Meat", {8, -20, 10},
           {Component("Rigidbody", {{"isKinematic", true}}), Component("BoxCollider", {{"size", {0.3, 0.1, 0.2}}})});
    // The bone is a copy that differs in name alone, so a different reaction to it can only come
    // from the name.
    json bone = meat;
    bone["name"] = "Bone";
    json ghost = Companion("GirlGhost", Component("Animator", {{"states", {{{"name", "Idle"}}, {{"name", "Walking"}}}},
                                                               {"transitions",
                                                                {{{"to", "Walking"}, {"condition", "Walk"}},
                                                                 {{"to", "Idle"}, {"condition", "Idle"}}}}}));
    // She gets clips as well, but they do not start by themselves; a playing clip would therefore
    // mean that the movement code had started it.
    ghost["components"].push_back(Component("Animation", {{"clips", Clips()}, {"playAutomatically", false}}));
    json canvas = {{"name", "Canvas"}, {"children", {At("FollowHint", {0, 0, 0}, json::array(), false)}}};
    // The two disabled components are written out in full because the Component helper has no way
    // to set the enabled flag.
    return {{"objects",
             {floor,
              At("GameController", {0, 0, 0},
                 {{{"type", "GameController"}, {"enabled", false}, {"fields", {{"Levels", levels}}}}}),
              // Only looked up for its meat flag.
              At("Player", {0, 0, 20}, {{{"type", "Interact"}, {"enabled", false}}}),
              {{"name", "Points"}, {"children", points}},
              cage,
              meat,
              bone,
              canvas,
              Companion("Dog", Component("Animation", {{"clips", Clips()}, {"clip", "Simple Idle"}})),
              ghost}}};
}

// Loads the layout for each test and offers the steps they share: waking a companion, walking it
// to a point, and putting things into the cage or taking them out.
class CompanionTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        OpenJson(Layout());
        Frames(1);
    }
    // The time scale is static and outlives the fixture, so a test that left it at 0 would freeze
    // game time for the next one.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    // Wakes the companion in a level with `open` objectives left.
    GameObject& Wake(int level, const std::string& name = "Dog", int open = 5) {
        // Level and objectives come before SetActive, because waking looks up the destination for
        // the level that is current at that moment.
        GameManager::Instance().CurrentLevel = level;
        GameManager::Instance().Objectives = open;
        GameObject& companion = *Object("/" + name);
        companion.SetActive(true);
        return companion;
    }
    GameObject& dog() { return *Object("/Dog"); }
    engine::NavMeshAgent& agent(GameObject& companion) { return *companion.GetComponent<engine::NavMeshAgent>(); }
    // This reads the dog whichever companion a test has woken; the ghost girl's test has to ask
    // her own Animation.
    std::string_view clip() { return dog().GetComponent<engine::Animation>()->playingClip(); }
    glm::vec3 Point(const std::string& name) { return Object("/Points/" + name)->transform().position(); }
    float DistanceTo(GameObject& companion, const std::string& point) {
        return glm::distance(companion.transform().position(), Point(point));
    }

    // Steps game time until the companion stands within reach of the point;
    // false if it has not arrived after `seconds`.
    bool WalkTo(GameObject& companion, const std::string& point, float seconds = 10.0f,
                const std::function<void()>& eachFrame = {}) {
        for (int frame = 0; frame < int(seconds / kFrame); ++frame) {
            engine->Step(kFrame);
            // Runs after the step and before the arrival check, so the callback also sees the
            // frame in which the companion stops.
            if (eachFrame) eachFrame();
            // Both conditions are needed: distance alone would accept a companion still gliding
            // past the point, and zero velocity alone one that has not set off yet. A companion
            // already resting at the point passes after a single step.
            if (DistanceTo(companion, point) < kArrived && glm::length(agent(companion).velocity()) == 0.0f)
                return true;
        }
        return false;
    }

    // The meat (or another thing) falls from above into the cage volume.
    void DropIntoCage(const std::string& name = "Meat") {
        GameObject& thing = *Object("/" + name);
        thing.GetComponent<engine::Rigidbody>()->isKinematic = false;
        // The cage centre at y = 0.5 plus 1.2 gives y = 1.7, above the volume's top at y = 1, so
        // the thing enters by falling and does not appear inside.
        thing.transform().SetPosition(Object("/CageVolume")->transform().position() + glm::vec3(0, 1.2f, 0));
        Seconds(1.0f);
    }
    void TakeOut(const std::string& name = "Meat") {
        GameObject& thing = *Object("/" + name);
        // Kinematic again before the move, otherwise it would go on falling from the parking
        // place. The frames that follow let the engine notice that the volume is empty.
        thing.GetComponent<engine::Rigidbody>()->isKinematic = true;
        thing.transform().SetPosition({8, -20, 10});
        Frames(3);
    }
    bool meatPlaced() { return Object("/Player")->GetComponent<Interact>()->meatPlaced; }
};

TEST_F(CompanionTest, TheDogWalksToPointZeroAndIdlesOnArrival) {
    GameObject& companion = Wake(1);
    // One moving frame without the walk clip turns this false for good. It cannot stay true for
    // lack of samples: covering 14 units within 10 seconds needs frames faster than the 0.5
    // threshold.
    bool walkedWhileMoving = true;
    ASSERT_TRUE(WalkTo(companion, "Point0", 10.0f, [&] {
        if (glm::length(agent(companion).velocity()) > 0.5f) walkedWhileMoving &= clip() == "Walk";
    }));
    EXPECT_TRUE(walkedWhileMoving);
    // WalkTo returns on the very frame the velocity reaches zero; one more frame gives the
    // movement code time to change the clip.
    Frames(1);
    EXPECT_EQ(clip(), "Simple Idle") << "standing still";
    Seconds(2.0f);
    EXPECT_EQ(clip(), "Simple Idle");
    EXPECT_LT(DistanceTo(companion, "Point0"), kArrived) << "stays where it was sent";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Part of a level that is shown again: the companion goes back to its first point.
TEST_F(CompanionTest, WakingAgainSendsItBackToPointZeroOnlyInTheHouses) {
    GameObject& companion = Wake(4);
    ASSERT_TRUE(WalkTo(companion, "Point0"));
    // Moving on to Point1 first makes the return visible, since a companion still at Point0 would
    // pass the last check without walking.
    companion.GetComponent<CompanionMovement>()->ChangePosition(1);
    ASSERT_TRUE(WalkTo(companion, "Point1"));
    companion.SetActive(false);
    companion.SetActive(true);
    EXPECT_TRUE(WalkTo(companion, "Point0"));

    companion.SetActive(false);
    // The layout has four levels, so asking for a point here would log an error, as ChangePosition
    // does for level 9. The zero error count at the end shows that waking in level 7 does not ask.
    GameManager::Instance().CurrentLevel = 7;
    glm::vec3 before = companion.transform().position();
    companion.SetActive(true);
    Seconds(2.0f);
    EXPECT_LT(glm::distance(companion.transform().position(), before), 0.01f) << "no destination after house 6";
    EXPECT_EQ(clip(), "Simple Idle");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// What the level-4 door trap does to the dog.
TEST_F(CompanionTest, TheLevelFourTrapPutsTheDogAtTheExtraPointAndSendsItToPointOne) {
    GameObject& companion = Wake(4);
    ASSERT_TRUE(WalkTo(companion, "Point0"));
    GameObject& extra = *Object("/Points/Extra");
    // Position, rotation and then the new destination are set in the same frame. Extra is about 15
    // units from Point0, and one frame of walking covers only 4 / 60, about 0.07, so being within
    // 0.3 afterwards proves a jump.
    companion.transform().SetPosition(extra.transform().position());
    companion.transform().SetRotation(extra.transform().rotation());
    companion.GetComponent<CompanionMovement>()->ChangePosition(1);
    Frames(1);
    EXPECT_LT(DistanceTo(companion, "Extra"), 0.3f) << "put there at once, not walked";
    EXPECT_TRUE(WalkTo(companion, "Point1"));
    Frames(1);
    EXPECT_EQ(clip(), "Simple Idle");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CompanionTest, MeatInTheCageCallsTheDogInAndCompletesOneObjectiveOnce) {
    GameObject& companion = Wake(4, "Dog", 5);
    ASSERT_TRUE(WalkTo(companion, "Point0"));
    DropIntoCage();
    EXPECT_TRUE(meatPlaced());
    EXPECT_EQ(GameManager::Instance().Objectives, 4);
    EXPECT_TRUE(WalkTo(companion, "Point2")) << "into the cage";

    // Out again, the dog sent elsewhere, and back in: the dog comes, the
    // house's next objective stays open.
    TakeOut();
    // Sent away first, because a dog still standing in the cage would meet the final check at once
    // without having been called.
    companion.GetComponent<CompanionMovement>()->ChangePosition(1);
    ASSERT_TRUE(WalkTo(companion, "Point1"));
    DropIntoCage();
    // Counting the second drop too would bring this to 3.
    EXPECT_EQ(GameManager::Instance().Objectives, 4);
    EXPECT_TRUE(WalkTo(companion, "Point2"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CompanionTest, OnlyTheMeatInLevelFourCallsTheDog) {
    struct Case {
        int level;
        const char* thing;
    };
    // Each case breaks one condition and keeps the other: the right thing in the wrong level, then
    // the wrong thing in the right level. Both levels have Point0, so the dog waits in the same
    // place.
    for (const Case& c : {Case{3, "Meat"}, Case{4, "Bone"}}) {
        SCOPED_TRACE(std::string("level ") + std::to_string(c.level) + " " + c.thing);
        GameObject& companion = Wake(c.level, "Dog", 3);
        ASSERT_TRUE(WalkTo(companion, "Point0"));
        DropIntoCage(c.thing);
        // With the second spent in DropIntoCage this makes three, enough for a called dog to cover
        // the 10 units to Point2 at speed 4.
        Seconds(2.0f);
        EXPECT_FALSE(meatPlaced());
        EXPECT_EQ(GameManager::Instance().Objectives, 3);
        EXPECT_LT(DistanceTo(companion, "Point0"), kArrived) << "stays at its point";
        TakeOut(c.thing);
        // Wake must find the dog inactive in the next case, or activating it would change nothing.
        companion.SetActive(false);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CompanionTest, TheGhostGirlSwitchesHerAnimatorsBooleansInsteadOfPlayingClips) {
    GameObject& girl = Wake(1, "GirlGhost");
    auto& animator = *girl.GetComponent<engine::Animator>();
    bool walkingShown = false;
    ASSERT_TRUE(WalkTo(girl, "Point0", 10.0f, [&] {
        if (glm::length(agent(girl).velocity()) == 0.0f) return;
        // Assigned anew each moving frame, so the last one counts and the animator may take a few
        // frames to reach the state. The early return keeps the standing frame from overwriting
        // it.
        walkingShown = animator.GetBool("Walk") && !animator.GetBool("Idle") && animator.IsInState("Walking");
    }));
    EXPECT_TRUE(walkingShown);
    Frames(2);
    EXPECT_FALSE(animator.GetBool("Walk"));
    EXPECT_TRUE(animator.GetBool("Idle"));
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(girl.GetComponent<engine::Animation>()->playingClip(), "") << "her clips stay unplayed";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CompanionTest, TheFollowHintShowsThreeSecondsOfGameTimeAfterTheCompanionWakes) {
    GameObject& hint = *Object("/Canvas/FollowHint");
    Wake(1);
    Seconds(1.0f);
    engine::Time::SetTimeScale(0.0f);  // paused
    Seconds(5.0f);
    EXPECT_FALSE(hint.activeSelf()) << "a pause holds the hint back";
    engine::Time::SetTimeScale(1.0f);
    // Game time so far is 1.0 + 0 + 1.9 = 2.9 seconds, just short of three; the next 0.2 makes 3.1
    // and the hint appears.
    Seconds(1.9f);
    EXPECT_FALSE(hint.activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A point the level does not have leaves the companion on its way.
TEST_F(CompanionTest, APointTheLevelDoesNotHoldIsReportedAndTheDestinationKept) {
    struct Case {
        int level;
        int index;
    };
    GameObject& companion = Wake(4);
    // In order: one past the last point, a negative index, a level with an empty list, a level
    // beyond the list, and one before the first.
    for (const Case& c : {Case{4, 3}, Case{4, -1}, Case{2, 0}, Case{9, 0}, Case{0, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " point " + std::to_string(c.index));
        // The companion first gets a valid destination and half a second to set off; only then
        // does the level change, so the bad request arrives while it is walking.
        GameManager::Instance().CurrentLevel = 4;
        companion.GetComponent<CompanionMovement>()->ChangePosition(1);
        Seconds(0.5f);
        GameManager::Instance().CurrentLevel = c.level;
        companion.GetComponent<CompanionMovement>()->ChangePosition(c.index);
        // The log is not cleared between cases, but each pair of numbers occurs once, so an
        // earlier message cannot satisfy a later case.
        EXPECT_TRUE(Logged(LogLevel::Error, "CompanionMovement on \"/Dog\": Level->" + std::to_string(c.level) +
                                                " has no companion point " + std::to_string(c.index) +
                                                "; the companion keeps its destination"));
        EXPECT_TRUE(WalkTo(companion, "Point1")) << "still on its way";
        // Back to Point0, so that the next case has a way to walk and does not begin at its goal.
        companion.transform().SetPosition(Point("Point0"));
    }
}

}  // namespace
