/*
 * Plays small scenes built as JSON through the cut scenes, the opening cutscene, the tutorial and
 * the message popup, and checks what is on screen as time passes. FlowTest opens a scene, Seconds
 * or Frames moves the engine on, and Shown, Label and Logged read the result. Delays are pinned
 * down by looking just before and just after the moment of change. The tutorial tests go through
 * StartTutorial first, which opens their scene and fills in the pointer they use.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "game/cut_scene.h"
#include "game/game_tutorial.h"
#include "game/message_system.h"
#include "tests/game_flow/flow_scene.h"

namespace flow_test {
namespace {
using engine::LogLevel;

json Hidden(const std::string& name) { return Node(name, json::array(), json::array(), false); }

// Children and paths are made in one loop, so the CutScenes list names exactly the shots that
// exist. Zero shots gives an empty list rather than a missing field.
json CutSceneScene(int shots) {
    json children = json::array(), paths = json::array();
    for (int i = 0; i < shots; ++i) {
        children.push_back(Hidden("Shot" + std::to_string(i)));
        paths.push_back("/CutScene/Shot" + std::to_string(i));
    }
    json cutScene =
        Node("CutScene", json::array({{{"type", "CutScene"}, {"fields", {{"CutScenes", paths}}}}}), children);
    return {{"objects", json::array({cutScene})}};
}

TEST_F(FlowTest, CutSceneShowsOneShotEverySixSeconds) {
    OpenJson(CutSceneScene(3));
    struct Step {
        // Measured from the start of the scene, so the loop advances by the difference: going from
        // 0.05 to 6.0 runs 5.95 s.
        float until;
        std::array<bool, 3> shown;
    };
    float now = 0;
    // The last shot has no successor to replace it, so it must still be up at 30.05 s, long after
    // a further six seconds have gone by.
    for (Step s :
         {Step{0.02f, {false, false, false}}, Step{0.05f, {true, false, false}}, Step{6.0f, {true, false, false}},
          Step{6.05f, {false, true, false}}, Step{12.05f, {false, false, true}}, Step{30.05f, {false, false, true}}}) {
        Seconds(s.until - now);
        now = s.until;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Shown("/CutScene/Shot" + std::to_string(i)), s.shown[i]) << "shot " << i << " at " << s.until;
    }
}

TEST_F(FlowTest, CutSceneWithoutShotsReportsItAndPlaysNothing) {
    OpenJson(CutSceneScene(0));
    Seconds(7);
    EXPECT_TRUE(Logged(LogLevel::Error, "CutScene on /CutScene has no shots in CutScenes; nothing will play"));
    EXPECT_EQ(Object("/CutScene")->GetComponent<CutScene>()->i, 0);
}

// Player and Hud start hidden, so finding them shown later means they were switched on during the
// run.
json CutScenManagerScene() {
    json manager =
        Node("Director",
             json::array(
                 {{{"type", "CutScenManager"},
                   {"fields", {{"GameData_all", json::array({"/Player", "/Hud"})}, {"CutScenData", "/CutScene"}}}}}));
    return {{"objects", json::array({manager, Hidden("Player"), Hidden("Hud"), Node("CutScene")})}};
}

TEST_F(FlowTest, OpeningCutscenePlaysOncePerRun) {
    OpenJson(CutScenManagerScene());
    Frames(1);
    EXPECT_TRUE(CutScenManager::CutSceneShowed);
    // The cutscene gives way about 78 s in: still up after 77.9 s, gone 0.2 s later.
    Seconds(77.9f);
    EXPECT_TRUE(Shown("/CutScene"));
    EXPECT_FALSE(Shown("/Player"));
    Seconds(0.2f);
    EXPECT_FALSE(Shown("/CutScene"));
    EXPECT_TRUE(Shown("/Player"));
    EXPECT_TRUE(Shown("/Hud"));

    // The flag is static and outlives the first scene, so the second opening goes straight to the
    // game, with no routine left waiting to switch anything later.
    OpenJson(CutScenManagerScene());
    Frames(1);
    EXPECT_FALSE(Shown("/CutScene"));
    EXPECT_TRUE(Shown("/Player"));
    EXPECT_TRUE(Shown("/Hud"));
    EXPECT_EQ(engine->routineCount(), 0u);
}

// A level whose first objective is a tutorial of `panels` steps.
class TutorialTest : public FlowTest {
protected:
    void StartTutorial(int panels) {
        // Two objectives, so that completing the tutorial leaves one and moves on within level 1
        // instead of finishing it.
        json scene = FlowScene({.levels = {LevelSetup{.objectives = 2}, LevelSetup{}}});
        json steps = json::array(), paths = json::array();
        for (int i = 1; i <= panels; ++i) {
            steps.push_back(Node("Step" + std::to_string(i), json::array(), json::array(), false));
            paths.push_back("/Tutorial/Step" + std::to_string(i));
        }
        // Frame is a child like the steps but is left out of the paths, so it does not count as a
        // step.
        steps.push_back(Node("Frame", json::array(), json::array(), false));
        scene["objects"].push_back(Node(
            "Tutorial",
            json::array(
                {{{"type", "GameTutorial"}, {"fields", {{"Instruction", paths}, {"MsgPanel", "/Tutorial/Frame"}}}}}),
            steps));
        GameManager::Instance().Initialized = true;
        OpenJson(scene, "GamePlay");
        Frames(1);
        tutorial = Object("/Tutorial")->GetComponent<GameTutorial>();
    }
    GameTutorial* tutorial = nullptr;
};

TEST_F(TutorialTest, StepsMoveStrictlyForward) {
    StartTutorial(3);
    EXPECT_TRUE(Shown("/Tutorial/Frame"));
    EXPECT_TRUE(Shown("/Tutorial/Step1"));
    EXPECT_EQ(tutorial->x, 1);

    tutorial->ShowInstruction(2);  // not the awaited step
    EXPECT_TRUE(Shown("/Tutorial/Step1"));

    engine::Time::SetTimeScale(0.0f);  // a tutorial panel may hold the game
    tutorial->ShowInstruction(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown("/Tutorial/Step1"));
    EXPECT_FALSE(Shown("/Tutorial/Frame"));
    tutorial->ShowInstruction(1);  // pressed twice: ignored
    tutorial->ShowInstruction(2);  // not shown yet: ignored
    // The next step comes 3 s after the press: 2.9 s is too early, 3.1 s is enough.
    Seconds(2.9f);
    EXPECT_FALSE(Shown("/Tutorial/Step2"));
    Seconds(0.2f);
    EXPECT_TRUE(Shown("/Tutorial/Step2"));
    EXPECT_TRUE(Shown("/Tutorial/Frame"));
    EXPECT_EQ(tutorial->x, 2);
    EXPECT_EQ(state().Objectives, 2);
}

TEST_F(TutorialTest, FinishingTheLastStepCompletesTheObjective) {
    StartTutorial(2);
    tutorial->ShowInstruction(1);
    Seconds(3.1f);
    tutorial->ShowInstruction(2);
    // The last step has the same 3 s delay, and only then does the objective count drop from 2 to
    // 1.
    Seconds(2.9f);
    EXPECT_EQ(state().Objectives, 2);
    Seconds(0.2f);
    EXPECT_EQ(state().Objectives, 1);
    EXPECT_EQ(Label("/UI/Instruction"), "Level 1 step 2");
    EXPECT_FALSE(Shown("/Tutorial/Frame"));
    EXPECT_FALSE(Shown("/Tutorial/Step2"));
}

TEST_F(TutorialTest, TutorialWithoutPanelsReportsIt) {
    StartTutorial(0);
    EXPECT_TRUE(
        Logged(LogLevel::Error, "GameTutorial on /Tutorial has no Instruction panels; the tutorial cannot be played"));
    // Four seconds outlast the 3 s delay, so an objective completed by this call would have shown
    // up by now.
    tutorial->ShowInstruction(1);
    Seconds(4);
    EXPECT_FALSE(Shown("/Tutorial/Frame"));
    EXPECT_EQ(state().Objectives, 2);
}

TEST_F(FlowTest, LatestMessageWinsAndRestartsThePopup) {
    Start({});
    auto* popup = Object("/UI/Popup")->GetComponent<MessageSystem>();
    popup->SendMessage("The Drawer is empty");
    popup->SendMessage("Heater is On Now");
    EXPECT_EQ(Label("/UI/Popup"), "Heater is On Now");
    // One trigger per message: the second call fires again although the first popup has had no
    // time to finish.
    auto& fired = Object("/UI/Popup")->GetComponent<engine::Animator>()->firedTriggers();
    EXPECT_EQ(fired, (std::vector<std::string>{"SendMessage", "SendMessage"}));
}

}  // namespace
}  // namespace flow_test
