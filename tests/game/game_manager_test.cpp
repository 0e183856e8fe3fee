/*
 * Checks the process-wide game state: its values after a reset, the objective countdown, the rule
 * that a level is lost only once, and how reports reach the gameplay controller. Tests that need a
 * controller start the small scene first; one opens an empty scene to see that reports without a
 * controller end in the log.
 */
#include "game/game_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/scenes.h"
#include "tests/game/game_start_fixture.h"

using engine::LogLevel;

namespace {

class GameManagerTest : public game_tests::GameStartTest {};

TEST_F(GameManagerTest, FreshProcessState) {
    // Changes some fields first, so the values below must come from Reset and not from an
    // untouched object.
    GameManager::Instance().CurrentLevel = 4;
    GameManager::Instance().GameStatus = "Loose";
    GameManager::Reset();
    const GameManager& game = GameManager::Instance();
    EXPECT_FALSE(game.Initialized);
    EXPECT_EQ(game.CurrentLevel, 1);
    EXPECT_EQ(game.CurrentPlayer, 1);
    EXPECT_EQ(game.Objectives, 0);
    EXPECT_FALSE(game.GameStatus.has_value());
    // Instance has to keep returning the same object, or state written in one place would be lost
    // to another.
    EXPECT_EQ(&game, &GameManager::Instance());
}

TEST_F(GameManagerTest, TaskCompleteCountsDownAndStopsAtZero) {
    auto scene = game_tests::SmallGameplayScene(1);
    game_tests::ControllerFields(scene)["PlayableLevels"] = 1;  // the win stops on the final panel
    ASSERT_TRUE(Start(scene));
    ASSERT_EQ(GameManager::Instance().Objectives, 3);
    // The last step wins the level, which must not bring the count back.
    for (int expected : {2, 1, 0, 0}) {
        // Starting from 3, the calls give 2, 1 and 0. The fourth comes after the win and has to
        // leave 0 instead of going to -1.
        GameManager::Instance().TaskComplete();
        EXPECT_EQ(GameManager::Instance().Objectives, expected);
    }
}

TEST_F(GameManagerTest, OnlyTheFirstLossCounts) {
    auto scene = game_tests::SmallGameplayScene(1);
    scene["objects"].push_back({{"name", "Reason"}, {"components", {{{"type", "Text"}}}}});
    auto& fields = game_tests::ControllerFields(scene);
    fields["ReasonBased"] = true;
    // Two different reasons, so the text on screen tells which loss was taken.
    fields["States"] = {{{"Reason", "timer"}}, {{"Reason", "declined"}}};
    fields["Game_Elements"]["GameOverText"] = "/Reason";
    ASSERT_TRUE(Start(scene));
    // Index 1 is reported first and selects "declined". Had the second call counted too, the text
    // would have become "timer".
    GameManager::Instance().GameLoose(1);
    GameManager::Instance().GameLoose(0);
    EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
    EXPECT_EQ(Object("/Reason")->GetComponent<engine::Text>()->text, "declined");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Game loose being called multiple times !"), 1);
}

TEST_F(GameManagerTest, ReportsWithoutAControllerAreLoggedNotFollowed) {
    // A scene without objects has no gameplay controller to receive the reports.
    OpenJson(R"({"objects": []})");
    GameManager::Instance().TaskComplete();
    GameManager::Instance().PauseTimer();
    GameManager::Instance().BeforeGameLoosePanel();
    EXPECT_EQ(GameManager::Instance().Objectives, 0);
    // One error for each of the three calls above. The objective count also has to stay at 0,
    // since TaskComplete found no level to count for.
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "without a gameplay controller"), 3);
}

TEST_F(GameManagerTest, PauseTimerStopsTheControllersTimer) {
    auto* controller = Start(game_tests::SmallGameplayScene(1));
    ASSERT_TRUE(controller);
    GameManager::Instance().PauseTimer();
    EXPECT_TRUE(controller->TimerPaused);
}

TEST_F(GameManagerTest, ScenesAreLoadedByTheirNames) {
    EXPECT_EQ(SceneName(Scenes::MainMenu), "MainMenu");
    // The name doubles as the file to open, so the enum, the file and the name stored in the
    // loaded scene all have to agree.
    ASSERT_TRUE(OpenFile(std::string(SceneName(Scenes::GamePlay))));
    EXPECT_EQ(scene().name(), "GamePlay");
}

}  // namespace
