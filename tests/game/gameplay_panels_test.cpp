// The authored gameplay scene's panels, cutscene and buttons as the player taps
// them where they are drawn.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/cut_scen_manager.h"
#include "game/game_controller.h"
#include "game/game_manager.h"
#include "game/game_tutorial.h"
#include "game/message_system.h"
#include "persistence/save_load.h"
#include "tests/game/game_start_fixture.h"

namespace {

const std::string kTutorial = "/Level1/TutorialCanvas";

class GameplayPanelsTest : public game_tests::GameStartTest {
protected:
    // A player of house `level`; `cutScene`: the first opening in this run.
    void Open(int level, bool cutScene = false) {
        // The record and the cutscene flag both have to be set before the scene opens, as they
        // decide how the level starts. The flag is static and keeps its value between scenes, so
        // it is written each time.
        SaveData::Instance().Level = level;
        SaveLoad::SaveProgress();
        CutScenManager::CutSceneShowed = !cutScene;
        ASSERT_TRUE(OpenFile("GamePlay"));
        Frames(1);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(GameController::instance);
    }
    engine::Input& input() { return engine->GetSystem<engine::Input>(); }
    // At the centre of where the object is drawn, whatever is drawn over it.
    void Tap(const std::string& path) {
        auto* object = Object(path);
        ASSERT_TRUE(object) << path;
        // The object may be hidden: one test taps Resume while the pause menu is closed, to show
        // that the tap does nothing. The rectangle therefore has to be available for inactive
        // objects too.
        auto rect = engine::LayoutRect(*object, engine->GetSystem<engine::EventSystem>().screenSize);
        ASSERT_TRUE(rect) << path;
        // The midpoint of the two corners: (100, 40) and (300, 80) give (200, 60).
        const glm::vec2 at = (rect->min + rect->max) * 0.5f;
        // Press and release follow each other at the same point, with no frame between them. Tests
        // check the result straight away, so a tap has to take effect on release.
        input().PressPointer(engine::Input::kMouseId, at);
        input().ReleasePointer(engine::Input::kMouseId, at);
    }
    int TutorialStep() { return Object(kTutorial)->GetComponent<GameTutorial>()->x; }
    float TimeScale() { return engine::Time::timeScale(); }
    std::string Clock() { return Object("/Canvas/Timer/Timer_txt")->GetComponent<engine::Text>()->text; }
};

TEST_F(GameplayPanelsTest, PausePanelsStackOverTheHudAndTheTutorialAndLeadBack) {
    Open(1);
    ASSERT_TRUE(Active(kTutorial + "/Step1"));
    Tap("/Canvas/Hud/PauseButton");
    EXPECT_TRUE(Active("/Canvas/PauseMenu"));
    EXPECT_EQ(TimeScale(), 0.0f);

    Tap("/Canvas/Hud/HintButton");
    EXPECT_FALSE(Active("/Canvas/HintPanel")) << "the hint's clock would stand still";
    Tap(kTutorial + "/Step1/Done");  // between the menu's buttons, under the band
    EXPECT_EQ(TutorialStep(), 1);
    EXPECT_EQ(TimeScale(), 0.0f);
    // Help opens on top of the pause menu, so going back must uncover the menu and not return to
    // the game.
    Tap("/Canvas/PauseMenu/Help");
    EXPECT_TRUE(Active("/Canvas/HelpScreen"));
    EXPECT_EQ(TutorialStep(), 1);
    Tap("/Canvas/HelpScreen/Back");
    EXPECT_FALSE(Active("/Canvas/HelpScreen"));
    EXPECT_TRUE(Active("/Canvas/PauseMenu"));

    Tap("/Canvas/PauseMenu/Exit");
    EXPECT_TRUE(Active("/Canvas/GameExit"));
    Tap("/Canvas/GameExit/No");
    EXPECT_FALSE(Active("/Canvas/GameExit"));
    // Only leaving the pause menu itself sets time running again.
    Tap("/Canvas/PauseMenu/Resume");
    EXPECT_FALSE(Active("/Canvas/PauseMenu"));
    EXPECT_EQ(TimeScale(), 1.0f);

    Tap(kTutorial + "/Step1/Done");
    EXPECT_EQ(TutorialStep(), 2) << "with no panel open the tutorial takes its taps";
    Tap("/Canvas/Hud/PauseButton");
    Tap("/Canvas/PauseMenu/Exit");
    Tap("/Canvas/GameExit/Yes");
    EXPECT_TRUE(Active("/Canvas/LoadingScreen"));
}

TEST_F(GameplayPanelsTest, TheHintHoldsTheScreenUntilItCloses) {
    Open(1);
    Tap("/Canvas/Hud/HintButton");
    EXPECT_TRUE(Active("/Canvas/HintPanel"));
    // Neither the pause button nor the tutorial may react while the hint is open.
    Tap("/Canvas/Hud/PauseButton");
    Tap(kTutorial + "/Step1/Done");
    EXPECT_FALSE(Active("/Canvas/PauseMenu"));
    EXPECT_EQ(TutorialStep(), 1);
    // The hint closes by itself within this time, with no tap on it; the pause button then works
    // again.
    Seconds(12.8f);
    EXPECT_FALSE(Active("/Canvas/HintPanel"));
    Tap("/Canvas/Hud/PauseButton");
    EXPECT_TRUE(Active("/Canvas/PauseMenu"));
}

TEST_F(GameplayPanelsTest, AFrozenLostLevelOffersOnlyItsFailedPanel) {
    Open(1);
    GameManager::Instance().GameLoose(0);
    // Long enough for the failed panel to appear and the level to freeze.
    Seconds(5.5f);
    ASSERT_TRUE(Active("/Canvas/LevelFailed"));
    ASSERT_EQ(TimeScale(), 0.0f);

    Tap("/Canvas/Hud/PauseButton");
    // Resume sits in a closed menu here. If the tap reached it, the frozen level would start
    // running again.
    Tap("/Canvas/PauseMenu/Resume");
    Tap("/Canvas/Hud/HintButton");
    Tap(kTutorial + "/Step1/Done");  // would set the time scale back to 1
    EXPECT_FALSE(Active("/Canvas/PauseMenu"));
    EXPECT_FALSE(Active("/Canvas/HintPanel"));
    EXPECT_EQ(TutorialStep(), 1);
    EXPECT_EQ(TimeScale(), 0.0f);

    // Retry has to work while the time scale is still 0.
    Tap("/Canvas/LevelFailed/Retry");
    EXPECT_TRUE(Active("/Canvas/LoadingScreen"));
}

// A returning player's first opening of the scene in this run.
TEST_F(GameplayPanelsTest, TheOpeningCutSceneHoldsTheLevelUntilItEndsOrIsSkipped) {
    for (bool skipped : {true, false}) {
        SCOPED_TRACE(skipped ? "skipped" : "played to the end");
        // Each pass opens the scene afresh with the cutscene not yet shown, so the second does not
        // inherit the first one's skip.
        Open(2, true);
        // Forward is held during the whole cutscene, so a character that could already be steered
        // would have moved.
        input().SetMoveAxis({0, 1});
        auto* player = GameController::instance->PlayerMain;
        ASSERT_TRUE(player);
        const glm::vec3 start = player->transform().position();
        // 77.9 seconds stops just short of the end, and the 0.15 added below goes past it. The
        // skipped pass breaks off in the middle.
        Seconds(skipped ? 30.0f : 77.9f);
        // The full twelve minutes: the level's clock must not run while the cutscene plays.
        EXPECT_EQ(GameController::instance->LevelTime, 720.0f);
        EXPECT_LT(glm::distance(player->transform().position(), start), 0.05f) << "walked blind";
        EXPECT_TRUE(Active("/Canvas/FollowText"));

        if (skipped)
            Tap("/CutScene/Skip");
        else
            Seconds(0.15f);
        Frames(1);
        EXPECT_FALSE(Active("/CutScene"));
        EXPECT_TRUE(Active("/Canvas/Hud"));
        EXPECT_EQ(Clock(), "11:59");
        // The ten seconds of the follow text count from the end of the cutscene: it is still there
        // after 9.5 and gone after 10.1. The clock has lost a little over 9.5 seconds by now, so
        // 720 becomes about 710.5 and reads 11:50.
        Seconds(9.5f);
        EXPECT_TRUE(Active("/Canvas/FollowText"));
        EXPECT_EQ(Clock(), "11:50");
        Seconds(0.6f);
        EXPECT_FALSE(Active("/Canvas/FollowText"));
        // The same held input now moves the character, so it was the cutscene that kept it still.
        EXPECT_GT(glm::distance(player->transform().position(), start), 1.0f);
        // Releases the axis so that the next pass does not begin with input left over.
        input().SetMoveAxis({0, 0});
    }
}

// A message slides in to rest whole on screen, below the inventory bar, at
// the common window sizes, and slides out of sight again, not half over the bar.
TEST_F(GameplayPanelsTest, TheMessagePopupRestsBelowTheInventoryBarAndLeavesOutOfSight) {
    Open(2);
    engine::GameObject* popup = Object("/Canvas/MessagePopup");
    engine::GameObject* bar = Object("/Canvas/Hud/InventoryView");
    ASSERT_TRUE(popup && bar && GameController::instance->messageSystem);
    GameController::instance->messageSystem->SendMessage("Oh no! door got locked. Find a way to get out");
    const glm::vec2 screens[] = {{1280, 720}, {1920, 1080}};
    // Gives the popup time to finish sliding in before it is measured.
    Seconds(1.0f);
    for (glm::vec2 screen : screens) {
        // The layout is worked out for the size passed in, so both sizes are checked without
        // resizing a window.
        const engine::ScreenRect shown = *engine::LayoutRect(*popup, screen);
        const engine::ScreenRect slots = *engine::LayoutRect(*bar, screen);
        EXPECT_GE(shown.min.x, 0.0f) << screen.x;
        EXPECT_LE(shown.max.x, screen.x) << screen.x;
        EXPECT_GE(shown.min.y, 0.0f) << screen.x;
        // y grows upwards, so resting below the bar means that the popup's top edge is no higher
        // than the bar's bottom edge.
        EXPECT_LE(shown.max.y, slots.min.y) << screen.x << ": over the inventory bar";
    }
    // By now the message has left again. Its bottom edge has to be at or above the top of the
    // screen, for example at 720 or more in a 1280x720 window.
    Seconds(4.0f);
    for (glm::vec2 screen : screens)
        EXPECT_GE(engine::LayoutRect(*popup, screen)->min.y, screen.y) << screen.x << ": still in sight";
}

// The second house is timed: its clock stands clear of the inventory bar beside it.
TEST_F(GameplayPanelsTest, TheLevelTimerStandsClearOfTheInventoryBar) {
    Open(2);
    engine::GameObject* timer = Object("/Canvas/Timer");
    engine::GameObject* bar = Object("/Canvas/Hud/InventoryView");
    ASSERT_TRUE(timer && bar);
    // Checks the parents as well, so the clock is really shown and the layout check is not made on
    // a hidden one.
    ASSERT_TRUE(timer->activeInHierarchy());
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1920, 1080)}) {
        const engine::ScreenRect clock = *engine::LayoutRect(*timer, screen);
        // The two stand side by side, so the test is for overlap and not for one being below the
        // other.
        EXPECT_FALSE(clock.Overlaps(*engine::LayoutRect(*bar, screen))) << screen.x << ": over the inventory bar";
        EXPECT_GE(clock.min.y, 0.0f) << screen.x;
    }
}

}  // namespace
