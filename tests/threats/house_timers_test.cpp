/*
 * Checks a house's countdown from its starting value through its labels and stored copy to its
 * expiry. Most tests start a house with a chosen level, mode or stored time, run a known number of
 * frames, and compare the live count, the canvas text and the saved record. Start has already run
 * one frame when it returns, so expected values lie 1/60 s below the starting time and labels,
 * which round down, show the second before. The expiry event belongs to the class, not to one
 * timer, so a test that listens must also unsubscribe.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/files.h"
#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "game/game_manager.h"
#include "persistence/save_load.h"
#include "tests/threats/threat_scene.h"

namespace threat_test {
namespace {
using engine::LogLevel;

const std::string kClock = "/Canvas/HouseTime";
const std::string kDays = "/Canvas/HouseDays";

// Reloads the record before reading, so the result is what was saved and not merely what the
// running game holds. Levels count from 1 and the array from 0; level 0 would index out of range.
float Stored(int level) {
    SaveLoad::ReloadProgress();
    return SaveData::Instance().HouseTime[size_t(level - 1)];
}

TEST_F(ThreatTest, StartingTimeFollowsTheModeAndTheStoredTime) {
    struct Case {
        House setup;
        float start;
        const char* shown;
    };
    // The rows cover both the defaults and the mode's cut. House 2 has 305 s by default, and Hard
    // leaves three quarters: 305 * 0.75 = 228.75. Normal leaves nine tenths: 600 * 0.9 = 540. Easy
    // and Practice leave the time whole. After the first frame 228.75 has become about 228.73,
    // which reads 03:48.
    for (const Case& c : {Case{{.level = 1, .mode = "Easy"}, 605.0f, "House Time : 10:04"},
                          Case{{.level = 1, .mode = "Practice"}, 605.0f, "House Time : 10:04"},
                          Case{{.level = 2, .mode = "Hard"}, 228.75f, "House Time : 03:48"},
                          Case{{.level = 3, .mode = "Normal", .houseTime = 600}, 540.0f, "House Time : 08:59"},
                          Case{{.level = 4, .mode = "Easy", .houseTime = 3661}, 3661.0f, "House Time : 61:00"}}) {
        Start(c.setup);
        SCOPED_TRACE(c.setup.mode + " level " + std::to_string(c.setup.level));
        EXPECT_NEAR(timers().timeCount, c.start - 1.0f / 60, 1e-3);
        EXPECT_EQ(Label(kClock), c.shown);
        EXPECT_EQ(Label(kDays), "Days : 00");
    }
}

TEST_F(ThreatTest, TotalMinutesAndDaysLabel) {
    Start({.houseTime = 3661.5f});
    EXPECT_EQ(Label(kClock), "House Time : 61:01");
    // One frame after the start 86489.98 s are left: 1441 whole minutes are 86460 s, and 29 s
    // remain. Minutes don't wrap at an hour or a day; the days label repeats the same time in its
    // own unit.
    Start({.houseTime = 24 * 3600 + 90});
    EXPECT_EQ(Label(kClock), "House Time : 1441:29");
    EXPECT_EQ(Label(kDays), "Days : 01");
}

TEST_F(ThreatTest, TheModeShortensAHouseOnceNotAtEveryStart) {
    Start({.mode = "Normal", .houseTime = 600});
    EXPECT_NEAR(timers().timeCount, 540.0f, 0.05f);
    Frames(1);  // a fixed step has written it back
    // No time is passed here, so the house resumes from the stored 540 s. Cutting it again would
    // give 486.
    Restart({.mode = "Normal"});
    EXPECT_NEAR(timers().timeCount, 540.0f, 0.1f);
    Frames(2);
    EXPECT_NEAR(Stored(1), 540.0f, 0.1f);
}

TEST_F(ThreatTest, LabelsShowWhatTheyCanPrint) {
    struct Case {
        float stored;
        const char* clock;
        const char* days;
    };
    // Minutes and days each stop at 99999. 6.0e9 s are 100 million minutes, which is capped, but
    // 69444 days, which is not. 5999970 s are 99999.5 minutes, so that row reaches the same text
    // just below the cap. The clock is compared by its beginning only, which leaves the seconds
    // open.
    for (const Case& c :
         {Case{1e30f, "House Time : 99999:", "Days : 99999"},
          Case{std::numeric_limits<float>::max(), "House Time : 99999:", "Days : 99999"},
          Case{6.0e9f, "House Time : 99999:", "Days : 69444"}, Case{5999970.0f, "House Time : 99999:", "Days : 69"}}) {
        Start({.houseTime = c.stored});
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(Label(kClock).rfind(c.clock, 0), 0u) << Label(kClock);
        EXPECT_EQ(Label(kDays), c.days);
    }
}

TEST_F(ThreatTest, EveryFixedStepStoresTheRemainingTime) {
    Start({.level = 2});
    Seconds(10);
    EXPECT_NEAR(Stored(2), 295.0f, 0.05f);
    EXPECT_FLOAT_EQ(SaveData::Instance().HouseTime[0], 605.0f);  // other houses untouched
}

TEST_F(ThreatTest, APausedGameKeepsLabelAndStoredTime) {
    Start({});
    Seconds(2);
    const std::string shown = Label(kClock);
    const float stored = Stored(1);
    engine::Time::SetTimeScale(0.0f);
    Seconds(5);
    EXPECT_EQ(Label(kClock), shown);
    EXPECT_FLOAT_EQ(Stored(1), stored);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ThreatTest, ExpiryIsRaisedOnceInTheFrameAfterTheTimeRunsOut) {
    // With the frame inside Start, eleven more make twelve: 1.21 - 12/60 = 1.01 still reads 00:01.
    // The thirteenth leaves about 0.99.
    Start({.level = 3, .houseTime = 1.21f});
    int raised = 0;
    auto token = HouseTimers::onTimeOver.Subscribe([&] { ++raised; });
    // 1.21 s: the frame that takes it below 1 shows 00:00, the next raises.
    Frames(11);
    EXPECT_EQ(Label(kClock), "House Time : 00:01");
    Frames(1);
    EXPECT_EQ(Label(kClock), "House Time : 00:00");
    EXPECT_EQ(raised, 0);
    Frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(timers().TimeOverOneTime);
    Seconds(30);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Label(kClock), "House Time : 00:00");

    timers().RewardExtraTime();
    EXPECT_TRUE(Lines(LogLevel::Info, "Rwardextratime is being called :D "));
    EXPECT_FLOAT_EQ(timers().timeCount, 905.0f);
    Frames(1);
    EXPECT_EQ(Label(kClock), "House Time : 15:04");
    Frames(2);
    EXPECT_NEAR(Stored(3), 905.0f, 0.1f);
    // The listener holds a reference to the local `raised`, so it must be gone before the test
    // returns.
    HouseTimers::onTimeOver.Unsubscribe(token);
}

TEST_F(ThreatTest, AnExpiryWithoutListenersWaitsForTheFirstOne) {
    Start({.level = 3, .houseTime = 0.5f});
    // The spawner is the scene's listener; without it the expiry stays armed.
    spawner().SetEnabled(false);
    Seconds(2);
    EXPECT_TRUE(timers().TimeOverOneTime);
    spawner().SetEnabled(true);
    Frames(1);
    EXPECT_FALSE(timers().TimeOverOneTime);
    EXPECT_TRUE(Lines(LogLevel::Info, "Enemies are Spawning"));
}

TEST_F(ThreatTest, AHouseTheRecordDoesNotHoldNeitherCountsNorSaves) {
    Start({.level = 8});
    SaveLoad::Flush();
    // Flushing first puts pending writes into the file, so the later comparison sees only what the
    // three seconds might have added.
    const auto saved = engine::Files::ReadAll(data.path() / "SavedGame.json");
    Seconds(3);
    EXPECT_EQ(Lines(LogLevel::Error,
                    "HouseTimers: level 8 has no stored house time (houses 1 to 7); its countdown does not run"),
              1);
    EXPECT_FLOAT_EQ(timers().timeCount, 0.0f);
    // A count of zero is not an expiry here: the event stays armed and no enemies come.
    EXPECT_TRUE(timers().TimeOverOneTime);
    EXPECT_FALSE(Lines(LogLevel::Info, "Enemies are Spawning"));
    SaveLoad::Flush();
    EXPECT_EQ(engine::Files::ReadAll(data.path() / "SavedGame.json"), saved);
}

TEST_F(ThreatTest, AnUnknownModeLeavesTheTimeAtZero) {
    Start({.mode = "Nightmare"});
    EXPECT_TRUE(Lines(LogLevel::Warning,
                      "HouseTimers: mode \"Nightmare\" is none of Practice, Easy, Normal, Hard; the time is not set"));
    EXPECT_EQ(Label(kClock), "House Time : -01:-01");
}

TEST_F(ThreatTest, TheNextHouseInTheSameSceneCountsItsOwnTime) {
    Start({.level = 1});
    Seconds(5);
    GameManager::Instance().CurrentLevel = 2;  // as a won house leads on
    Frames(3);
    // Three frames are already off the new 305 s, so the frame that notices the new level counts
    // too. House 1 keeps the 600 s it had reached.
    EXPECT_NEAR(timers().timeCount, 305.0f - 3.0f / 60, 0.01f);
    EXPECT_NEAR(Stored(1), 600.0f, 0.1f);
    EXPECT_NEAR(Stored(2), 305.0f, 0.1f);
}

TEST_F(ThreatTest, CheckDateCountsFromTheStoredDate) {
    Start({});
    // A missing key reads as tick 1, near the year 1.
    EXPECT_GT(timers().CheckDate(), 6.0e10f);
    // 2020-01-01 in ticks.
    engine::PlayerPrefs::SetString("LastSavedHouseDate", "637134336000000000");
    const float since = timers().CheckDate();
    // The bounds are wide because the result depends on the day of the run: five to eighty years
    // of 365 days after the stored date.
    EXPECT_GT(since, 5 * 365 * 86400.0f);
    EXPECT_LT(since, 80 * 365 * 86400.0f);
    engine::PlayerPrefs::SetString("LastSavedHouseDate", "yesterday");
    EXPECT_GT(timers().CheckDate(), 6.0e10f);
    EXPECT_TRUE(
        Lines(LogLevel::Error, "Preference \"LastSavedHouseDate\" holds \"yesterday\", not a date; taken as 1"));
}

}  // namespace
}  // namespace threat_test
