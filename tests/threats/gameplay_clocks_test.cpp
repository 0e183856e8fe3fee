/*
 * Plays the real gameplay scene to check how the house clock and the game budget start, stand
 * still, run out and come back on a retry. Each test prepares a save record, hands it to Enter,
 * which stores it and opens the scene, and then drives the game by taps and elapsed time. House
 * and Game read the running clocks, while Retry presses the panel's button and waits for the
 * reloaded scene. The last test looks at how the clocks are laid out on screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "frontend/main_menu.h"
#include "game/game_controller.h"
#include "game/game_manager.h"
#include "persistence/save_load.h"
#include "tests/threats/threat_scene.h"
#include "threats/game_timer.h"
#include "threats/house_timers.h"

namespace threat_test {
namespace {
using engine::LogLevel;

// The house clock and the game budget in the authored gameplay scene.
class GameplayClocksTest : public ThreatTest {
protected:
    // The record is both set and saved, so a reload from disk finds the same values. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    void Enter(SaveData record) {
        SaveData::SetInstance(std::move(record));
        SaveLoad::SaveProgress();
        MainMenu::CutSceneShowed = true;  // the opening cutscene was seen before
        ASSERT_TRUE(OpenFile("GamePlay"));
        Frames(1);
    }
    static SaveData Record(int level, const std::string& mode) {
        SaveData record;
        record.Level = level;
        record.Modes = mode;
        return record;
    }
    // Looked up afresh on every call, because a retry reloads the scene and a kept pointer would
    // belong to the old one.
    float House() { return scene().FindObjectOfType<HouseTimers>()->timeCount; }
    float Game() { return scene().FindObjectOfType<Timer>()->timeCount; }
    // Taps Retry where it is drawn and plays the first frame of the reloaded scene.
    void Retry(const std::string& panel) {
        ASSERT_TRUE(Tap(panel + "/Retry")) << panel;
        Frames(2);
        // The panel being gone shows that the tap took effect.
        ASSERT_FALSE(Shown(panel));
    }
};

TEST_F(GameplayClocksTest, RetriesInHardGiveBackTheClocksOfTheHousesStart) {
    Enter(Record(2, "Hard"));
    const float frame = 1.0f / 60;
    // House 2 is first entered with 305 s, in Hard 228.75, less the one frame Enter has played.
    EXPECT_NEAR(House(), 305 * 0.75f - frame, 1e-3);
    EXPECT_NEAR(Game(), 2705 * 0.75f - frame, 1e-3);
    for (int retry = 1; retry <= 3; ++retry) {
        SCOPED_TRACE("retry " + std::to_string(retry));
        // Lets both clocks move away from their starting values, so that a retry which restored
        // nothing would be noticed.
        Seconds(5);
        ASSERT_TRUE(Tap("/Canvas/Hud/PauseButton"));
        Frames(1);
        Retry("/Canvas/PauseMenu");
        // The house from its full time, the budget as when the house began:
        // neither shortened again by the mode.
        EXPECT_NEAR(House(), 905 * 0.75f - frame, 0.02f);
        // 2705 * 0.75 = 2028.75 after every retry; shortening it a second time would give about
        // 1521.6. The tolerance of 0.02 leaves room for one frame of 1/60 s.
        EXPECT_NEAR(Game(), 2705 * 0.75f - frame, 0.02f);
        EXPECT_EQ(Label("/Canvas/Hud/GameTime"), "Game Time : 33:48");
    }
}

TEST_F(GameplayClocksTest, ASpentBudgetSaysTheNightIsOverAndRetryGivesItBack) {
    SaveData record = Record(2, "Easy");
    record.StartedHouse = 2;
    record.GameTimeAtHouseStart = 600.0f;  // the budget when this house began
    // Little enough to run out early in the six seconds below, which leaves time for the failure
    // panel to appear.
    record.GameTime = 1.2f;
    Enter(record);
    Seconds(6);
    EXPECT_TRUE(GameManager::Instance().lost());
    EXPECT_TRUE(Shown("/Canvas/ReasonObject"));
    // rfind from position 0 matches only at the start, so the label may say more after these
    // words.
    EXPECT_EQ(Label("/Canvas/ReasonObject/GameOverText").rfind("The night is over...", 0), 0u)
        << Label("/Canvas/ReasonObject/GameOverText");
    ASSERT_TRUE(Shown("/Canvas/LevelFailed"));

    Retry("/Canvas/LevelFailed");
    EXPECT_FALSE(GameManager::Instance().lost());
    // The budget goes back to the 600 s recorded for this house, not to the full 2705.
    EXPECT_NEAR(Game(), 600.0f, 0.05f);
    // A few seconds more show that the loss does not come straight back after the reload.
    Seconds(3);
    EXPECT_FALSE(GameManager::Instance().lost());
    SaveLoad::ReloadProgress();
    EXPECT_EQ(SaveData::Instance().Level, 2) << "the houses are kept";
}

TEST_F(GameplayClocksTest, AHouseEnteredAgainWithUnderASecondStartsFromItsFullTime) {
    SaveData record = Record(2, "Normal");
    record.StartedHouse = 2;
    record.GameTimeAtHouseStart = 2000.0f;
    record.GameTime = 1500.0f;
    // Houses count from 1 and the array from 0, so index 1 is house 2.
    record.HouseTime[1] = 0.6f;
    Enter(record);
    // Normal allows 905 * 0.9 = 814.5 s; the stored 0.6 s is dropped. The budget returns to its
    // recorded 2000 s, without the mode's factor applied to it.
    EXPECT_NEAR(House(), 905 * 0.9f, 0.05f);
    EXPECT_NEAR(Game(), 2000.0f, 0.05f) << "as a retry of the house";
    Seconds(3);
    // The stored 0.6 s would have run out within these three seconds, so the missing line shows
    // that the new time is the one counting.
    EXPECT_FALSE(Logged(LogLevel::Info, "Enemies are Spawning"));
    EXPECT_FALSE(GameManager::Instance().lost());
}

TEST_F(GameplayClocksTest, TheClocksHoldBehindTheLoadingCoverBetweenHouses) {
    Enter(Record(1, "Easy"));
    // Each story step reports its objective; the last leads into the next house.
    for (int open = GameManager::Instance().Objectives; open > 0; --open) GameManager::Instance().TaskComplete();
    // The loop copied the count of objectives first, so it makes as many reports as were open at
    // the start, even if TaskComplete changes that number.
    Frames(2);
    ASSERT_EQ(GameManager::Instance().CurrentLevel, 2);
    Object("/Canvas/HouseCompletePanel")->SetActive(true);  // as the lock's last step shows it
    ASSERT_TRUE(Tap("/Canvas/HouseCompletePanel/Continue"));
    Frames(1);
    ASSERT_TRUE(Shown("/Canvas/LoadingPanel"));
    // Read once the cover is up, so any later difference is time counted behind it.
    const float house = House(), game = Game(), level = GameController::instance->LevelTime;
    const std::string shown = Label("/Canvas/Hud/HouseTime");
    Seconds(3.5f);
    ASSERT_TRUE(Shown("/Canvas/LoadingPanel"));
    // Compared exactly, since a clock that is held must not lose even one frame.
    EXPECT_EQ(House(), house);
    EXPECT_EQ(Game(), game);
    EXPECT_EQ(GameController::instance->LevelTime, level);
    EXPECT_EQ(Label("/Canvas/Hud/HouseTime"), shown);

    Seconds(2.5f);
    ASSERT_FALSE(Shown("/Canvas/LoadingPanel"));
    // Six seconds have passed since the readings and about two were counted, so the cover held the
    // clocks for about four.
    EXPECT_NEAR(House(), house - 2, 0.1f);
    EXPECT_NEAR(Game(), game - 2, 0.1f);
    EXPECT_LT(GameController::instance->LevelTime, level);
}

// One panel: each clock under its caption, the first to run out drawn
// largest, a days line only while a day or more remains.
TEST_F(GameplayClocksTest, TheClockPanelCaptionsEachClockAndDrawsTheFirstToRunOutLargest) {
    // The cases set which clock is shortest: 305 s for the house against 2705, then 100 s of the
    // night against 305. With 900 and 2705 the level's own limit comes first, so it lies below
    // 900, yet above the 305 of the first case. House 1 has no limit, which leaves its 90000 s
    // ahead of 95000.
    struct Case {
        const char* name;
        int level;
        float houseTime, gameTime;
        const char* largest;  // the clock label drawn largest
        bool limitShown, houseDays;
    };
    const std::string hud = "/Canvas/Hud/";
    for (const Case& c :
         {Case{"timed house, its countdown first", 2, 305, 2705, "/Canvas/Hud/HouseTime", true, false},
          Case{"the night nearly over", 2, 305, 100, "/Canvas/Hud/GameTime", true, false},
          Case{"the time limit first", 2, 900, 2705, "/Canvas/Timer/Timer_txt", true, false},
          Case{"untimed house, a day and more", 1, 90000, 95000, "/Canvas/Hud/HouseTime", false, true}}) {
        SCOPED_TRACE(c.name);
        SaveData record = Record(c.level, "Easy");
        record.HouseTime[size_t(c.level - 1)] = c.houseTime;
        record.GameTime = c.gameTime;
        Enter(record);
        Frames(2);
        EXPECT_EQ(Shown("/Canvas/Timer"), c.limitShown);
        EXPECT_EQ(Shown(hud + "LimitCaption"), c.limitShown);
        EXPECT_EQ(Label(hud + "HouseCaption"), "Until they come");
        EXPECT_EQ(Label(hud + "GameCaption"), "Left of the night");
        EXPECT_EQ(Shown(hud + "HouseDays"), c.houseDays);
        EXPECT_EQ(Shown(hud + "GameDays"), c.houseDays);
        if (c.houseDays) {
            // A day is 86400 s, so 90000 is one day and an hour; 95000 also holds just one whole
            // day.
            EXPECT_EQ(Label(hud + "HouseDays"), "Days : 01");
        }
        EXPECT_EQ(Label(hud + "HouseTime").rfind("House Time : ", 0), 0u) << "the clock's own words";

        std::vector<std::string> column;  // top to bottom, as shown
        // Listed in the order expected on screen. Hidden labels are left out, so each one is
        // compared with the nearest visible label above it.
        for (const char* path : {"/Canvas/Hud/LimitCaption", "/Canvas/Timer/Timer_txt", "/Canvas/Hud/HouseCaption",
                                 "/Canvas/Hud/HouseTime", "/Canvas/Hud/HouseDays", "/Canvas/Hud/GameCaption",
                                 "/Canvas/Hud/GameTime", "/Canvas/Hud/GameDays"})
            if (Shown(path)) column.push_back(path);
        const glm::vec2 screen{1920, 1080};
        const auto panel = engine::LayoutRect(*Object("/Canvas/Hud/Clocks"), screen);
        ASSERT_TRUE(panel);
        for (size_t i = 0; i < column.size(); ++i) {
            const auto rect = engine::LayoutRect(*Object(column[i]), screen);
            ASSERT_TRUE(rect) << column[i];
            EXPECT_TRUE(panel->Contains(rect->min) && panel->Contains(rect->max)) << column[i] << " outside the panel";
            if (i > 0) {
                // Here y grows upwards: the top edge of a label may touch, but not pass, the
                // bottom edge of the one above.
                EXPECT_LE(rect->max.y, engine::LayoutRect(*Object(column[i - 1]), screen)->min.y)
                    << column[i] << " not below " << column[i - 1];
            }
        }
        for (const char* clock : {"/Canvas/Timer/Timer_txt", "/Canvas/Hud/HouseTime", "/Canvas/Hud/GameTime"}) {
            // The limit is hidden in an untimed house, and no size is asked of a hidden clock.
            if (!Shown(clock)) continue;
            // Size 30 divides the two groups: the first clock to run out must be above it, every
            // other visible clock below.
            const float size = Object(clock)->GetComponent<engine::Text>()->fontSize;
            if (std::string(clock) == c.largest)
                EXPECT_GT(size, 30.0f) << clock;
            else
                EXPECT_LT(size, 30.0f) << clock;
        }
    }
}

}  // namespace
}  // namespace threat_test
