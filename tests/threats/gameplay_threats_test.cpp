#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/automation/player_control.h"
#include "engine/control/first_person_controller.h"
#include "engine/ui/image.h"
#include "engine/ui/modal.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "frontend/main_menu.h"
#include "game/game_controller.h"
#include "game/game_manager.h"
#include "interaction/interact.h"
#include "persistence/save_load.h"
#include "tests/threats/threat_scene.h"
#include "threats/enemy.h"
#include "threats/game_timer.h"
#include "threats/house_timers.h"

namespace threat_test {
namespace {
using engine::LogLevel;

// The authored gameplay scene, entered with a house nearly out of time (the
// second, unless a test enters another).
class GameplayThreatsTest : public ThreatTest {
protected:
    void SetUp() override { Enter(2); }
    void Enter(int level, std::optional<float> gameTime = std::nullopt) {
        SaveData record;
        record.Level = level;
        record.Modes = "Easy";
        record.HouseTime[size_t(level - 1)] = 3.0f;
        if (gameTime) record.GameTime = *gameTime;
        SaveData::SetInstance(record);
        SaveLoad::SaveProgress();
        GameManager::Reset();
        MainMenu::CutSceneShowed = true;  // the opening cutscene was seen before
        ASSERT_TRUE(OpenFile("GamePlay"));
        Frames(1);
        ASSERT_TRUE(FindPlayer()) << "the player carries the interaction controller";
    }
    HouseTimers& houseTimers() { return *scene().FindObjectOfType<HouseTimers>(); }
    int Evils() { return Clones("EnemyEvil"); }
    int Enemies() { return Clones("EnemyEvil") + Clones("EnemyBug"); }
    int Grunts() { return Played("hurt_grunt_1") + Played("hurt_grunt_2"); }
    // The story's report of each objective still open, as the lock's opening ends the last.
    void FinishHouse() {
        const int level = GameManager::Instance().CurrentLevel;
        for (int i = 0;
             i < 20 && GameManager::Instance().CurrentLevel == level && GameManager::Instance().Objectives > 0; ++i)
            GameManager::Instance().TaskComplete();
    }
    // The modal panels on screen.
    std::vector<std::string> Panels() {
        std::vector<std::string> shown;
        for (auto* modal : scene().FindObjectsOfType<engine::Modal>())
            if (modal->isActiveAndEnabled()) shown.push_back(modal->gameObject().path());
        return shown;
    }
    static constexpr const char* kOffer = "/Canvas/BeforeLevelFailed";
};

TEST_F(GameplayThreatsTest, WinningDuringTheDeathSequenceLeavesTheNextHouseClean) {
    Seconds(4.5f);
    ASSERT_TRUE(Shown("/Canvas/BloodSplatter"));
    ASSERT_GT(Evils(), 0);
    FinishHouse();
    Frames(1);
    ASSERT_EQ(GameManager::Instance().CurrentLevel, 3);
    EXPECT_FALSE(Shown("/Canvas/BloodSplatter"));
    EXPECT_EQ(Enemies(), 0);
    EXPECT_TRUE(Shown("/Canvas/Hud"));
    const int grunts = Grunts();
    Seconds(12);
    EXPECT_EQ(Grunts(), grunts) << "hurt sounds of the house left behind";
    EXPECT_FALSE(Shown(kOffer));
    EXPECT_FALSE(Shown("/Canvas/BloodSplatter"));
    EXPECT_EQ(LoggedContaining(LogLevel::Warning, "navigation mesh"), 0);
    EXPECT_FALSE(GameManager::Instance().lost());
}

// The last house ends on its final panel alone, even won as its enemies come.
TEST_F(GameplayThreatsTest, TheLastHouseWonShowsOnlyTheFinalPanel) {
    Enter(5);
    Seconds(4.5f);
    ASSERT_GT(Evils(), 0);
    Object("/Canvas/HouseCompletePanel")->SetActive(true);  // as the lock's opening shows it
    FinishHouse();
    Frames(1);
    EXPECT_EQ(Panels(), std::vector<std::string>{"/Canvas/FinalComplete"});
    EXPECT_FALSE(Shown("/Canvas/BloodSplatter"));
    EXPECT_EQ(Enemies(), 0);
}

// The game budget runs out around the enemies' end: one loss, no more time offered.
TEST_F(GameplayThreatsTest, ASpentBudgetDuringTheDeathSequenceShowsOneLossPanel) {
    for (float budget : {11.0f, 15.0f}) {  // before the enemies finish; over their panel
        SCOPED_TRACE(budget);
        Enter(2, budget);
        bool offeredAfterLoss = false;
        for (int frame = 0; frame < 60 * 25; ++frame) {
            Frames(1);
            offeredAfterLoss |= GameManager::Instance().lost() && Shown(kOffer);
        }
        ASSERT_TRUE(GameManager::Instance().lost());
        EXPECT_FALSE(offeredAfterLoss);
        EXPECT_EQ(Panels(), (std::vector<std::string>{"/Canvas/LevelFailed", "/Canvas/ReasonObject"}));
        EXPECT_FALSE(Tap(std::string(kOffer) + "/ExtraTime"));
        // The budget's own reason, not the house's.
        EXPECT_EQ(Label("/Canvas/ReasonObject/GameOverText"),
                  "The night is over...\nRetry the house to win back its hours.");
    }
}

// What found the player comes into view, and the HUD offers nothing more.
TEST_F(GameplayThreatsTest, TheDeathSequenceTurnsTheViewToAnEnemy) {
    auto* player = FindPlayer();
    auto* walker = player->GetComponent<engine::FirstPersonController>();
    ASSERT_TRUE(walker && walker->cameraObject);
    // Facing away from where they come.
    player->transform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)) *
                                    player->transform().rotation());
    auto nearest = [&] {
        engine::GameObject* found = nullptr;
        for (auto* enemy : scene().FindObjectsOfType<EnemyEvil>())
            if (!found || glm::distance(enemy->transform().position(), player->transform().position()) <
                              glm::distance(found->transform().position(), player->transform().position()))
                found = &enemy->gameObject();
        return found;
    };
    // Degrees between where the view looks and the nearest enemy, across the ground.
    auto offView = [&] {
        const auto& eye = walker->cameraObject->transform();
        glm::vec3 to = nearest()->transform().position() - eye.position(), ahead = eye.forward();
        to.y = ahead.y = 0;
        return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(to), glm::normalize(ahead)), -1.0f, 1.0f)));
    };
    Seconds(3.2f);
    ASSERT_TRUE(Lines(LogLevel::Info, "Enemies are Spawning"));
    ASSERT_TRUE(nearest()) << "the first enemy is out";
    EXPECT_FALSE(Shown("/Canvas/Hud/ActionButton"));
    EXPECT_FALSE(Shown("/Canvas/Hud/PauseButton"));
    EXPECT_FALSE(walker->enabled());
    Seconds(1.0f);
    EXPECT_LT(offView(), 10.0f);
    Seconds(4.0f);  // all ten out and at the player
    ASSERT_EQ(Evils(), 10);
    EXPECT_LT(offView(), 10.0f);
    const float distance = engine::GroundDistance(nearest()->transform().position(), player->transform().position());
    EXPECT_GT(distance, 0.7f) << "an enemy stands inside the player";
    EXPECT_LT(distance, 1.5f) << "none came up to the player";
}

// Tapped where it is drawn, Give up closes its panel; the reason reads
// alone, then with the failed panel's buttons over nothing of it.
TEST_F(GameplayThreatsTest, GivingUpShowsTheReasonThenTheFailedPanelAlone) {
    const std::string reason = "/Canvas/ReasonObject/GameOverText";
    Seconds(14);
    ASSERT_TRUE(Tap(std::string(kOffer) + "/GiveUp"));
    Frames(1);
    EXPECT_TRUE(GameManager::Instance().lost());
    EXPECT_FALSE(Shown(kOffer));
    EXPECT_EQ(Panels(), std::vector<std::string>{"/Canvas/ReasonObject"});
    EXPECT_EQ(Label(reason), "You refused more time.\nThey found you in the dark.");
    Seconds(3.5f);
    ASSERT_TRUE(Shown("/Canvas/LevelFailed"));
    EXPECT_TRUE(Shown(reason));
    const glm::vec2 screen{1920, 1080};
    const auto text = *engine::LayoutRect(*Object(reason), screen);
    for (auto* image : Object("/Canvas/LevelFailed")->GetComponentsInChildren<engine::Image>()) {
        const auto over = *engine::LayoutRect(image->gameObject(), screen);
        const bool overlaps =
            over.min.x < text.max.x && text.min.x < over.max.x && over.min.y < text.max.y && text.min.y < over.max.y;
        EXPECT_FALSE(overlaps && image->color.a > 0) << image->gameObject().path() << " hides the reason";
    }
    EXPECT_FALSE(Tap(std::string(kOffer) + "/GiveUp"));
    EXPECT_TRUE(Tap("/Canvas/LevelFailed/Retry"));
}

// A returning player's clocks wait behind the opening cutscene, as the level does.
TEST_F(ThreatTest, TheOpeningCutSceneHoldsBothClocksUntilItIsSkipped) {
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
