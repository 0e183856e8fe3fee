/*
 * Runs the house countdown and the controller actions around it: pausing, winning, losing,
 * retrying, asking for a hint and going to the menu. Start builds a scene from a SceneSetup,
 * Seconds lets the clock tick, and the tests read the clock's text and colour along with the game
 * state. The first tick falls at the very start, so after t seconds the clock has lost one more
 * than the whole seconds in t. Checks are mostly made between two ticks, where a frame more or
 * less does not matter.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "persistence/save_load.h"
#include "tests/game_flow/flow_scene.h"

namespace flow_test {
namespace {
using engine::LogLevel;

// A second, untimed level follows the timed one, so the timed level is not the last in the scene.
SceneSetup Timed(int minutes, int seconds, int objectives = 3) {
    LevelSetup level{.objectives = objectives, .timed = true, .minutes = minutes, .seconds = seconds};
    return {.levels = {level, LevelSetup{}}};
}

const std::string kClock = "/UI/Timer/Clock";

// Returns a copy, so a colour read early can be compared after the clock has changed.
engine::Color ClockColor(engine::Scene& scene) { return scene.FindByPath(kClock)->GetComponent<engine::Text>()->color; }

TEST_F(FlowTest, FirstTickShowsOneSecondLessAtOnce) {
    struct Case {
        int minutes, seconds;
        const char* shown;
    };
    // 60 minutes 60 seconds is 3660 s, and one less is 3659 s, shown as 60:59: minutes past 59 do
    // not roll over into hours.
    for (Case c : {Case{1, 10, "01:09"}, Case{0, 10, "00:09"}, Case{60, 60, "60:59"}, Case{4, 15, "04:14"}}) {
        Start(Timed(c.minutes, c.seconds));
        EXPECT_TRUE(Shown("/UI/Timer"));
        EXPECT_EQ(Label(kClock), c.shown) << c.minutes << "m " << c.seconds << "s";
    }
}

TEST_F(FlowTest, UntimedLevelHidesTheTimer) {
    Start({});
    EXPECT_FALSE(Shown("/UI/Timer"));
    EXPECT_FALSE(controller().IsInvoking("GameTimer"));
}

TEST_F(FlowTest, LastFifteenSecondsTurnRedThenZeroLosesWithReasonZero) {
    Start(Timed(0, 20));
    // Ticks at about 0, 1, 2 and 3 s take 20 down to 16. The tick at 4 s gives 15, the first red
    // value, and the one at 19 s gives 0.
    Seconds(3.5f);
    EXPECT_EQ(Label(kClock), "00:16");
    EXPECT_NE(ClockColor(scene()), engine::Color::Red());
    EXPECT_FALSE(Shown("/SFXController/CountDown"));
    Seconds(1.0f);
    EXPECT_EQ(Label(kClock), "00:15");
    EXPECT_EQ(ClockColor(scene()), engine::Color::Red());
    EXPECT_TRUE(Shown("/SFXController/CountDown"));
    EXPECT_FALSE(state().lost());
    Seconds(15.0f);
    EXPECT_EQ(Label(kClock), "00:00");
    EXPECT_TRUE(state().lost());
    EXPECT_FALSE(Shown("/SFXController/CountDown"));
    EXPECT_EQ(Label("/UI/ReasonText"), "Reason 0");
    // A timer still ticking after zero would change the clock or lose the game a second time,
    // which logs the warning checked below.
    Seconds(5.0f);
    EXPECT_EQ(Label(kClock), "00:00");
    EXPECT_FALSE(Logged(LogLevel::Warning, "Game loose being called multiple times !"));
}

TEST_F(FlowTest, TheNextTimedHouseStartsInTheTimersOwnColour) {
    SceneSetup setup = Timed(0, 20, 1);
    setup.levels[1] = LevelSetup{.timed = true, .minutes = 1, .seconds = 10};
    Start(setup);
    const engine::Color authored = ClockColor(scene());
    Seconds(6.0f);
    // The clock has to be red here, or the last comparison would hold even if nothing put the
    // colour back.
    ASSERT_EQ(ClockColor(scene()), engine::Color::Red());
    state().TaskComplete();
    ASSERT_EQ(controller().currentLevel, 2);
    Frames(1);
    EXPECT_EQ(Label(kClock), "01:09");
    EXPECT_EQ(ClockColor(scene()), authored);
}

TEST_F(FlowTest, PauseFreezesTheTimerAndResumeGoesOn) {
    Start(Timed(1, 10));
    // Three ticks in 2.5 s take 70 s down to 67, which is 01:07.
    Seconds(2.5f);
    EXPECT_EQ(Label(kClock), "01:07");
    controller().PauseGame();
    EXPECT_TRUE(Shown("/UI/PauseMenu"));
    EXPECT_TRUE(engine::AudioListener::paused());
    Seconds(10.0f);
    EXPECT_EQ(Label(kClock), "01:07");
    controller().ShowHelpScreen();
    EXPECT_TRUE(Shown("/UI/HelpScreen"));
    controller().ResumeGame();
    EXPECT_FALSE(Shown("/UI/PauseMenu"));
    EXPECT_FALSE(Shown("/UI/HelpScreen"));
    EXPECT_FALSE(engine::AudioListener::paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The half second counted before the pause still stands: 3.5 s of play make four ticks, so
    // 01:06.
    Seconds(1.0f);
    EXPECT_EQ(Label(kClock), "01:06");
}

TEST_F(FlowTest, TimerStopsWhenTheLastObjectiveIsDone) {
    SceneSetup setup = Timed(0, 20, 1);
    setup.playableLevels = 1;  // the win stays on this level's final panel
    Start(setup);
    Seconds(5.5f);
    // The sound must be on first, so that finding it off after the win means the win stopped it.
    EXPECT_TRUE(Shown("/SFXController/CountDown"));
    const std::string shown = Label(kClock);
    state().TaskComplete();
    EXPECT_TRUE(Shown("/UI/FinalComplete"));
    EXPECT_FALSE(Shown("/SFXController/CountDown"));
    Seconds(5.0f);
    EXPECT_EQ(Label(kClock), shown);
}

TEST_F(FlowTest, TimedLevelWithoutObjectivesNeverCountsDown) {
    Start(Timed(1, 10, 0));
    Seconds(5.5f);
    // Not even the first tick has run, which would have left 01:09.
    EXPECT_EQ(Label(kClock), "01:10");
    EXPECT_FALSE(state().lost());
}

TEST_F(FlowTest, RetryRestoresTheHouseTimeBeforeTheReload) {
    Start({.levels = {LevelSetup{}, LevelSetup{}}, .startLevel = 2});
    // HouseTime counts from zero, so index 1 is house 2.
    EXPECT_EQ(SaveData::Instance().HouseTime[1], 305.0f);
    controller().RetryLevel();
    EXPECT_EQ(SaveData::Instance().HouseTime[1], 905.0f);
    EXPECT_TRUE(Shown("/UI/LoadingScreen"));
    // Throws away the values in memory, so what is read next can only come from the saved
    // progress.
    SaveData::SetInstance(SaveData());
    SaveLoad::LoadProgress();
    EXPECT_EQ(SaveData::Instance().HouseTime[1], 905.0f);
    EXPECT_EQ(SaveData::Instance().HouseTime[0], 605.0f);

    Frames(2);  // the scene is opened afresh from its file and plays the same house
    EXPECT_EQ(Object("/UI"), nullptr);
    ASSERT_TRUE(GameController::instance);
    EXPECT_EQ(GameController::instance->currentLevel, 2);
    EXPECT_EQ(SaveData::Instance().HouseTime[1], 905.0f);
}

TEST_F(FlowTest, HintShowsTheObjectiveOnScreen) {
    Start({});
    // Moves on to the second objective, so the hint has to follow progress and not just show the
    // first line.
    state().TaskComplete();
    controller().ShowHint();
    EXPECT_FALSE(Shown("/UI/HintButton"));
    EXPECT_TRUE(Shown("/UI/Hint"));
    EXPECT_EQ(Label("/UI/Hint/Title"), "Escape house 1");
    EXPECT_EQ(Label("/UI/Hint/Body/Line"), "Level 1 step 2");
    auto& fired = Object("/UI/Hint")->GetComponent<engine::Animator>()->firedTriggers();
    EXPECT_EQ(fired, std::vector<std::string>{"In"});
    // The hint closes between 12.6 and 12.8 s after it was asked for, and the button then takes
    // its place again.
    Seconds(12.6f);
    EXPECT_TRUE(Shown("/UI/Hint"));
    Seconds(0.2f);
    EXPECT_FALSE(Shown("/UI/Hint"));
    EXPECT_TRUE(Shown("/UI/HintButton"));
    EXPECT_FALSE(engine::Engine::current().IsRunning(controller().coHint));
}

TEST_F(FlowTest, HintOnALevelWithoutObjectivesShowsTheLevelInstructionOnly) {
    Start({.levels = {LevelSetup{.objectives = 0}, LevelSetup{}}});
    controller().ShowHint();
    // With no objectives the index is -1. The title is still filled in and the line is left empty.
    EXPECT_TRUE(Logged(LogLevel::Error,
                       "GameController: level 1 has no objective on screen (index -1); the hint shows the level's "
                       "instruction only"));
    EXPECT_TRUE(Shown("/UI/Hint"));
    EXPECT_EQ(Label("/UI/Hint/Title"), "Escape house 1");
    EXPECT_EQ(Label("/UI/Hint/Body/Line"), "");
}

TEST_F(FlowTest, MainMenuShowsTheLoadingScreen) {
    Start({});
    controller().MainMenu();
    EXPECT_TRUE(Shown("/UI/LoadingScreen"));
}

}  // namespace
}  // namespace flow_test
