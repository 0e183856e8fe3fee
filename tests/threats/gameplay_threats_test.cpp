#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "frontend/main_menu_flags.h"
#include "game/game_controller.h"
#include "game/game_manager.h"
#include "interaction/interact.h"
#include "persistence/save_load.h"
#include "tests/threats/threat_scene.h"
#include "threats/game_timer.h"
#include "threats/house_timers.h"

namespace threat_test {
namespace {
using engine::LogLevel;

// The authored gameplay scene, entered with the second house nearly out of time.
class GameplayThreatsTest : public ThreatTest {
protected:
    void SetUp() override {
        SaveData record;
        record.Level = 2;
        record.Modes = "Easy";
        record.HouseTime[1] = 3.0f;
        SaveData::SetInstance(record);
        SaveLoad::SaveProgress();
        MainMenu::CutSceneShowed = true;  // the opening film was seen before
        ASSERT_TRUE(OpenFile("GamePlay"));
        Frames(1);
        ASSERT_TRUE(FindPlayer()) << "the player carries the interaction controller";
    }
    HouseTimers& houseTimers() { return *scene().FindObjectOfType<HouseTimers>(); }
    int Evils() { return Clones("EnemyEvil"); }
};

TEST_F(GameplayThreatsTest, SecondHouseRunsOutThenExtraTimeClearsTheEvils) {
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
    EXPECT_TRUE(Shown("/Canvas/Hud/HouseTime"));
    EXPECT_EQ(Label("/Canvas/Hud/HouseTime"), "House Time : 00:02");
    EXPECT_EQ(Label("/Canvas/Hud/GameTime"), "Game Time : 45:04");
    auto clock = engine::LayoutRect(*Object("/Canvas/Hud/HouseTime"), {1920, 1080});
    ASSERT_TRUE(clock);
    EXPECT_GE(clock->min.x, 0);
    EXPECT_LE(clock->max.y, 1080);

    Seconds(3);
    EXPECT_TRUE(Lines(LogLevel::Info, "Enemies are Spawning"));
    EXPECT_TRUE(Shown("/Canvas/BloodSplatter"));
    Seconds(1.5f);
    EXPECT_EQ(Evils(), 10);

    const std::string panel = "/Canvas/BeforeLevelFailed";
    float waited = 4.5f;
    while (!Shown(panel) && waited < 15) {
        Frames(1);
        waited += 1.0f / 60;
    }
    ASSERT_TRUE(Shown(panel)) << "no before-level-failed panel within 15 s";
    EXPECT_GE(Played("hurt_grunt_1") + Played("hurt_grunt_2"), 4);
    EXPECT_FALSE(Shown("/Canvas/BloodSplatter"));

    ASSERT_TRUE(Tap(panel + "/ExtraTime"));
    Frames(1);
    EXPECT_FALSE(Shown(panel));
    EXPECT_EQ(Evils(), 0);
    EXPECT_NEAR(houseTimers().timeCount, 905.0f - 1.0f / 60, 1e-3);
    EXPECT_EQ(Label("/Canvas/Hud/HouseTime"), "House Time : 15:04");
    EXPECT_FALSE(GameManager::Instance().lost());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GameplayThreatsTest, GivingUpShowsTheReason) {
    Seconds(14);
    ASSERT_TRUE(Tap("/Canvas/BeforeLevelFailed/GiveUp"));
    EXPECT_TRUE(GameManager::Instance().lost());
    EXPECT_TRUE(Shown("/Canvas/ReasonObject"));
    EXPECT_EQ(Label("/Canvas/ReasonObject/GameOverText"), "You refused more time.\nThey found you in the dark.");
}

// A returning player's clocks wait behind the opening film, as the level does.
TEST_F(ThreatTest, TheOpeningFilmHoldsBothClocksUntilItIsSkipped) {
    SaveData record;
    record.Level = 2;
    record.Modes = "Easy";
    SaveData::SetInstance(record);
    SaveLoad::SaveProgress();
    MainMenu::CutSceneShowed = false;
    ASSERT_TRUE(OpenFile("GamePlay"));
    Frames(1);
    const auto& house = *scene().FindObjectOfType<HouseTimers>();
    const auto& game = *scene().FindObjectOfType<Timer>();
    const float houseStart = house.timeCount, gameStart = game.timeCount;
    Seconds(30);
    EXPECT_EQ(house.timeCount, houseStart);
    EXPECT_EQ(game.timeCount, gameStart);
    ASSERT_TRUE(Tap("/CutScene/Skip"));
    Seconds(2);
    EXPECT_NEAR(house.timeCount, houseStart - 2, 0.1f);
    EXPECT_NEAR(game.timeCount, gameStart - 2, 0.1f);
}

}  // namespace
}  // namespace threat_test
