/*
 * Follows the game's time budget from its start by mode, through its saving, to the loss when it
 * is spent, and checks that a pause halts both counting and saving.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/game_manager.h"
#include "persistence/save_load.h"
#include "tests/threats/threat_scene.h"

namespace threat_test {
namespace {
using engine::LogLevel;

const std::string kClock = "/Canvas/GameTime";

TEST_F(ThreatTest, GameBudgetStartsByModeAndIsStoredEveryStep) {
    struct Case {
        std::string mode;
        const char* shown;
    };
    // The full 2705 s is 45:05, and the first frames take it to 45:04; Hard gets 2705 * 0.75 =
    // 2028.75 s, shown as 33:48.
    for (const Case& c : {Case{"Easy", "Game Time : 45:04"}, Case{"Hard", "Game Time : 33:48"}}) {
        Start({.mode = c.mode, .gameTimer = true});
        Frames(2);
        EXPECT_EQ(Label(kClock), c.shown) << c.mode;
        EXPECT_EQ(Label("/Canvas/GameDays"), "Days : 00");
    }
    Seconds(10);
    SaveLoad::ReloadProgress();
    EXPECT_NEAR(SaveData::Instance().GameTime, 2028.75f - 10.05f, 0.05f);
}

TEST_F(ThreatTest, AUsedUpBudgetLosesOnce) {
    // The label shows whole seconds. With frames of 1/60 s, five leave 1.09 - 0.083 = 1.007, still
    // 00:01, and the sixth leaves 0.99, shown as 00:00.
    Start({.gameTime = 1.09f, .gameTimer = true});
    Frames(4);
    EXPECT_EQ(Label(kClock), "Game Time : 00:01");
    Frames(1);
    EXPECT_EQ(Label(kClock), "Game Time : 00:00");
    EXPECT_FALSE(GameManager::Instance().lost());
    Frames(1);
    EXPECT_TRUE(GameManager::Instance().lost());
    EXPECT_FALSE(Lines(LogLevel::Warning, "Game loose being called multiple times !"));
    // The spent budget asks again every frame; a minute of it is reported once.
    Seconds(60);
    EXPECT_EQ(Lines(LogLevel::Warning, "Game loose being called multiple times !"), 1);
    EXPECT_EQ(Label(kClock), "Game Time : 00:00");
}

TEST_F(ThreatTest, APausedGameNeitherCountsNorStoresTheBudget) {
    Start({.gameTimer = true});
    Seconds(1);
    engine::Time::SetTimeScale(0.0f);
    // Reloaded so that the comparison is with the stored value, not the one in memory.
    SaveLoad::ReloadProgress();
    const float stored = SaveData::Instance().GameTime;
    const std::string shown = Label(kClock);
    Seconds(3);
    SaveLoad::ReloadProgress();
    EXPECT_FLOAT_EQ(SaveData::Instance().GameTime, stored);
    EXPECT_EQ(Label(kClock), shown);
    // The scale is static and ResetProcessState does not touch it, so the test restores it.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace threat_test
