/*
 * Starts the gameplay controller in a real engine scene and checks what it leaves behind in the
 * scene, in the GameManager and SaveData singletons, on disk and in the log. Most tests build a
 * small JSON scene, alter the controller's authored fields and pass it to Start, which opens it
 * and runs one frame; the last three open the authored GamePlay scene instead. Saved progress and
 * manager state have to be in place before the scene starts, because the controller picks its
 * level and character then. Both singletons outlive a scene, so tests that start several scenes
 * call GameManager::Reset between them.
 */
#include "game/game_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/cut_scen_manager.h"
#include "game/game_manager.h"
#include "persistence/save_load.h"
#include "tests/game/game_start_fixture.h"

using engine::LogLevel;
using game_tests::ControllerFields;
using game_tests::SmallGameplayScene;
using nlohmann::json;

namespace {

class GameControllerTest : public game_tests::GameStartTest {
protected:
    float ControlsAlpha(int i) {
        // The lookup is not checked, so the scene must hold a ControlsN object with a CanvasGroup
        // for the index asked for.
        return Object("/Controls" + std::to_string(i))->GetComponent<engine::CanvasGroup>()->alpha;
    }
    // Only character `index` is shown, with its controls.
    void ExpectActiveCharacter(GameController& controller, int index) {
        // Compares addresses, so a controller that points at another character fails even when the
        // right one is visible.
        EXPECT_EQ(controller.PlayerMain, Object("/Player" + std::to_string(index)));
        // Goes through all three characters of the small scene, so a switch that shows the new one
        // but forgets to hide the old one fails. Alpha, interactable and blocksRaycasts have to
        // change together: a group with only its alpha at 0 would be invisible but could still
        // take taps.
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Active("/Player" + std::to_string(i)), i == index);
            EXPECT_EQ(ControlsAlpha(i), i == index ? 1.0f : 0.0f);
            auto* group = Object("/Controls" + std::to_string(i))->GetComponent<engine::CanvasGroup>();
            EXPECT_EQ(group->interactable, i == index);
            EXPECT_EQ(group->blocksRaycasts, i == index);
        }
    }
    static bool SameRotation(engine::GameObject* a, engine::GameObject* b) {
        // A quaternion and its negative describe the same rotation, so the dot product may be near
        // 1 or near -1 and its absolute value is compared. That value is the cosine of half the
        // angle between the two, so 0.9999 lets through a difference of about 1.6 degrees.
        return std::abs(glm::dot(a->transform().rotation(), b->transform().rotation())) > 0.9999f;
    }
    void SaveLevel(int level) {
        // Must run before the scene opens, since the controller chooses its level while starting.
        SaveData::Instance().Level = level;
        SaveLoad::SaveProgress();
    }
};

TEST_F(GameControllerTest, FirstStartLoadsTheRecordAndShowsLevelOne) {
    auto* controller = Start(SmallGameplayScene());
    ASSERT_TRUE(controller);
    EXPECT_TRUE(GameManager::Instance().Initialized);
    // The file has to appear as a result of the start itself; the test saves nothing beforehand.
    EXPECT_TRUE(std::filesystem::exists(data.path() / "SavedGame.json"));
    EXPECT_EQ(LoggedContaining(LogLevel::Info, "New Game Creation Successful --> "), 1);
    EXPECT_FALSE(SaveData::Instance().ModeSelected);
    EXPECT_EQ(controller->currentLevel, 1);
    EXPECT_TRUE(Active("/Level1"));
    EXPECT_FALSE(Active("/Level2"));
    EXPECT_EQ(GameManager::Instance().Objectives, 3);
    // One minute and ten seconds from the fixture's level record: 1 * 60 + 10.
    EXPECT_EQ(controller->LevelTime, 70.0f);
    EXPECT_EQ(FollowLabel(), "Welcome to level 1");
    ExpectActiveCharacter(*controller, 0);
}

TEST_F(GameControllerTest, ResetDataDeletesTheSaveBeforeLoading) {
    // The false pass is the control: the same saved level 2 must survive and be played. The scene
    // has both levels, so landing on level 1 in the true pass can only come from the save being
    // dropped before it was read.
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        GameManager::Reset();
        SaveLevel(2);
        auto scene = SmallGameplayScene();
        // ControllerFields returns a reference into the scene, so the edit has to happen before
        // the scene is handed to Start.
        ControllerFields(scene)["resetData"] = reset;
        auto* controller = Start(scene);
        ASSERT_TRUE(controller);
        EXPECT_EQ(controller->currentLevel, reset ? 1 : 2);
        EXPECT_EQ(GameManager::Instance().CurrentLevel, reset ? 1 : 2);
    }
}

TEST_F(GameControllerTest, SavedLevelWithoutARecordPlaysTheNearestLevel) {
    struct Case {
        int saved, played;
    };
    // The scene has levels 1 and 2, and a saved number outside that range goes to the nearer end:
    // 9 becomes 2, while 0 and -3 become 1.
    for (Case c : {Case{9, 2}, Case{0, 1}, Case{-3, 1}}) {
        SCOPED_TRACE(c.saved);
        GameManager::Reset();
        // Clears the messages of the previous pass, so the error found below belongs to this case.
        log.Clear();
        SaveLevel(c.saved);
        auto* controller = Start(SmallGameplayScene(2));
        ASSERT_TRUE(controller);
        EXPECT_EQ(controller->currentLevel, c.played);
        EXPECT_TRUE(Active("/Level" + std::to_string(c.played)));
        EXPECT_TRUE(Logged(LogLevel::Error, "Level->" + std::to_string(c.saved) +
                                                " has not been assigned in the inspector ! Playing Level->" +
                                                std::to_string(c.played) + " instead."));
        EXPECT_EQ(SaveData::Instance().Level, c.played) << "the record follows, so that winning leads on";
    }
}

TEST_F(GameControllerTest, CharacterFollowsTheSessionStatus) {
    struct Case {
        int sessionStatus, chosenPlayer, primary, active;
    };
    // With session status 0 the level's primary character is used and the chosen player is
    // ignored: chosen 3, primary 1, index 1 active. With status 1 the chosen player wins, and it
    // counts from one: 2 gives index 1 and 3 gives index 2. In each case the losing source would
    // give a different index, so a mix-up shows.
    for (Case c : {Case{0, 3, 1, 1}, Case{1, 2, 0, 1}, Case{1, 3, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << c.sessionStatus << " " << c.chosenPlayer << " " << c.primary);
        GameManager::Reset();
        SaveData::Instance().SavedSessionStatus = c.sessionStatus;
        SaveLoad::SaveProgress();
        // Set after Reset, which would put it back to 1.
        GameManager::Instance().CurrentPlayer = c.chosenPlayer;
        auto scene = SmallGameplayScene(1);
        ControllerFields(scene)["Levels"][0]["PrimaryPlayer"]["PlayerIndex"] = c.primary;
        auto* controller = Start(scene);
        ASSERT_TRUE(controller);
        ExpectActiveCharacter(*controller, c.active);
        // The controller keeps a zero-based index of its own, while the manager's one-based choice
        // must stay as the player made it.
        EXPECT_EQ(controller->currentPlayer, c.active);
        EXPECT_EQ(GameManager::Instance().CurrentPlayer, c.chosenPlayer);
    }
}

TEST_F(GameControllerTest, BadCharacterIndicesAreReported) {
    auto scene = SmallGameplayScene(1);
    // The small scene has characters 0 to 2, so the primary index 7 finds none. The start still
    // has to finish, leaving PlayerMain null instead of falling back to another character.
    ControllerFields(scene)["Levels"][0]["PrimaryPlayer"]["PlayerIndex"] = 7;
    auto* controller = Start(scene);
    ASSERT_TRUE(controller);
    EXPECT_TRUE(Logged(LogLevel::Error, "Player at Index->7 has not been assigned in the inspector !"));
    EXPECT_EQ(controller->PlayerMain, nullptr);

    // The values just outside either end of the valid range 0..2.
    for (int index : {-1, 3}) {
        controller->SwitchPlayer(index, true);
        EXPECT_TRUE(Logged(LogLevel::Error, "Player at index-> " + std::to_string(index) + " does not exist !"));
    }
    EXPECT_EQ(controller->PlayerMain, nullptr);

    // CurrentPlayer counts from one, so 4 means index 3, one past the last character. The message
    // repeats the one-based number, unlike the index messages above.
    GameManager::Instance().CurrentPlayer = 4;
    controller->StartLevel();
    EXPECT_TRUE(Logged(LogLevel::Error, "Player->4 has not been assigned in the inspector !"));

    // Valid switches must still work after the failed ones. Going through character 2 first means
    // that the switch to 0 also has to hide a character that was showing.
    controller->SwitchPlayer(2, true);
    controller->SwitchPlayer(0, true);
    ExpectActiveCharacter(*controller, 0);
}

TEST_F(GameControllerTest, SecondarySpawnsPlaceOnlyValidOtherCharacters) {
    auto scene = SmallGameplayScene(1);
    // SpawnA is turned by 90 degrees, so the rotation check below cannot pass on a character left
    // at its default rotation.
    scene["objects"].push_back({{"name", "SpawnA"}, {"position", {1, 2, 3}}, {"rotation", {0, 90, 0}}});
    scene["objects"].push_back({{"name", "SpawnB"}, {"position", {4, 5, 6}}});
    auto& level = ControllerFields(scene)["Levels"][0];
    level["EnableSecondarySpawns"] = true;
    // One entry for each outcome: 0 is already the primary character, 2 is valid, 5 and -1 lie
    // outside the three characters, and 1 has no spawn point. The valid entry comes second, so a
    // rejected entry must not end the loop.
    level["SecondaryPlayers"] = {{{"PlayerIndex", 0}, {"SpawnPoint", "/SpawnB"}},
                                 {{"PlayerIndex", 2}, {"SpawnPoint", "/SpawnA"}},
                                 {{"PlayerIndex", 5}, {"SpawnPoint", "/SpawnB"}},
                                 {{"PlayerIndex", -1}, {"SpawnPoint", "/SpawnB"}},
                                 {{"PlayerIndex", 1}}};
    ASSERT_TRUE(Start(scene));
    EXPECT_TRUE(Logged(LogLevel::Error, "Secondary player at Index->0 already specified as primary !"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Player at Index->5 has not been assigned in the inspector !"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Player at Index->-1 has not been assigned in the inspector !"));
    EXPECT_TRUE(Logged(LogLevel::Error,
                       "Secondary player at Index->1 has no PlayerObject or SpawnPoint assigned in the inspector !"));
    // Still at the origin, so the rejected entry did not move the primary character to SpawnB at
    // (4, 5, 6).
    EXPECT_EQ(Object("/Player0")->transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(Object("/Player2")->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(SameRotation(Object("/Player2"), Object("/SpawnA")));
    EXPECT_FALSE(Active("/Player2")) << "secondary characters are placed, not shown";
    EXPECT_EQ(Object("/Player1")->transform().position(), glm::vec3(0.0f));
}

TEST_F(GameControllerTest, MissingSecondarySpawnsAreAWarning) {
    auto scene = SmallGameplayScene(1);
    // Switches secondary spawns on without listing any, which is worth a warning but must not stop
    // the start.
    ControllerFields(scene)["Levels"][0]["EnableSecondarySpawns"] = true;
    ASSERT_TRUE(Start(scene));
    EXPECT_TRUE(Logged(LogLevel::Warning, "You have not specified any secondary players for Level->1"));
}

TEST_F(GameControllerTest, MissingAuthoredDataIsReportedAndSkipped) {
    auto scene = SmallGameplayScene(1);
    auto& fields = ControllerFields(scene);
    // Several gaps in one start: each is reported and the start goes on to the next, so one run
    // shows them all.
    fields["Players"] = json::array();
    // Array position 2 is reported as Objective->3, because objectives are numbered from one in
    // the message. The item message below keeps its zero-based index.
    fields["Levels"][0]["Objectives"][2]["Instruction"] = "";
    fields["Levels"][0]["GiveReward"] = true;
    fields["Levels"][0]["Items"] = {{{"Item", "/Player1"}}};
    ASSERT_TRUE(Start(scene));
    EXPECT_TRUE(Logged(LogLevel::Error, "No Players have been assigned in the inspector !"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "Please write insctruction for Level->1 Objective->3 in the inspector !"));
    EXPECT_TRUE(Logged(LogLevel::Error, "No Rewards have been defined in the inspector !"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Item at Index->0 has no Item or SpawnPoint assigned in the inspector !"));

    // The reference still points into the same scene, so the gaps add up from one start to the
    // next. Levels are emptied last, since the objectives belong to a level record. The log is not
    // cleared, so each stage looks for a message that the earlier ones do not expect.
    fields["Levels"][0]["Objectives"] = json::array();
    GameManager::Reset();
    ASSERT_TRUE(Start(scene));
    EXPECT_TRUE(Logged(LogLevel::Error, "No Objectives have been defined in the inspector !"));
    EXPECT_EQ(GameManager::Instance().Objectives, 0);

    fields["Levels"] = json::array();
    GameManager::Reset();
    ASSERT_TRUE(Start(scene));
    EXPECT_TRUE(Logged(LogLevel::Error, "No Levels have been defined in the inspector !"));
    EXPECT_TRUE(Active("/Level1")) << "no record, so no level root is touched";
}

TEST_F(GameControllerTest, ItemsTakeTheirSpawnPoints) {
    auto scene = SmallGameplayScene(1);
    // The key is given no position or rotation, so matching KeySpot below means that the
    // controller moved it.
    scene["objects"].push_back({{"name", "Key"}});
    scene["objects"].push_back({{"name", "KeySpot"}, {"position", {2, 0, -4}}, {"rotation", {0, 45, 0}}});
    ControllerFields(scene)["Levels"][0]["Items"] = {{{"Item", "/Key"}, {"SpawnPoint", "/KeySpot"}}};
    ASSERT_TRUE(Start(scene));
    EXPECT_EQ(Object("/Key")->transform().position(), glm::vec3(2, 0, -4));
    EXPECT_TRUE(SameRotation(Object("/Key"), Object("/KeySpot")));
}

TEST_F(GameControllerTest, LevelTimeFromMinutesAndSeconds) {
    struct Case {
        int minutes, seconds;
        float levelTime;
        const char* clamped;  // the field reported, if any
    };
    // The limit is minutes * 60 + seconds after clamping. 2:30 gives 150, and 60:60 is still
    // accepted as 3660. In 75:30 the minutes drop to 60, giving 3600 + 30 = 3630; in 1:5 the
    // seconds rise to 10, giving 70.
    for (Case c : {Case{2, 30, 150, nullptr}, Case{0, 10, 10, nullptr}, Case{60, 60, 3660, nullptr},
                   Case{75, 30, 3630, "Minutes"}, Case{1, 5, 70, "Seconds"}}) {
        SCOPED_TRACE(testing::Message() << c.minutes << ":" << c.seconds);
        GameManager::Reset();
        log.Clear();
        auto scene = SmallGameplayScene(1);
        ControllerFields(scene)["Levels"][0]["Minutes"] = c.minutes;
        ControllerFields(scene)["Levels"][0]["Seconds"] = c.seconds;
        auto* controller = Start(scene);
        ASSERT_TRUE(controller);
        EXPECT_EQ(controller->LevelTime, c.levelTime);
        // An error may appear only when a value was clamped, so the accepted limits 0:10 and 60:60
        // have to stay silent.
        EXPECT_EQ(log.Count(LogLevel::Error) > 0, c.clamped != nullptr);
        if (c.clamped) {
            EXPECT_EQ(LoggedContaining(LogLevel::Error, c.clamped), 1);
        }
    }
}

TEST_F(GameControllerTest, RewardBandsOutsideWholePercentagesAreClamped) {
    auto scene = SmallGameplayScene(1);
    // One value below and one above 1..100, so both ends are tried: 0 is raised to 1 and 150
    // lowered to 100.
    ControllerFields(scene)["Levels"][0]["RewardLevels"] = {{{"MinTime", 0}, {"MaxTime", 150}}};
    auto* controller = Start(scene);
    ASSERT_TRUE(controller);
    const Reward_Data& band = controller->Levels[0].RewardLevels[0];
    EXPECT_EQ(band.MinTime, 1);
    EXPECT_EQ(band.MaxTime, 100);
    // The message gives the full path with its array positions, which tells an author which band
    // of which level to correct.
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "Levels[0].RewardLevels[0].MinTime\": value 0 is outside 1..100"), 1);
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "Levels[0].RewardLevels[0].MaxTime\": value 150 is outside 1..100"), 1);
}

TEST_F(GameControllerTest, NextLevelInTheSameSceneKeepsFollowTextHidden) {
    auto* controller = Start(SmallGameplayScene(2));
    ASSERT_TRUE(controller);
    EXPECT_TRUE(Active("/FollowText"));
    // Slightly more than the ten seconds, so the result does not hang on the exact frame in which
    // they run out.
    Seconds(10.1f);
    EXPECT_FALSE(Active("/FollowText")) << "hidden 10 seconds after the start";

    // Moves on without reopening the scene. The label has to take the new level's text while its
    // parent stays hidden, so the text and the visibility are checked apart.
    SaveData::Instance().Level = 2;
    controller->StartLevel();
    Frames(1);
    EXPECT_EQ(controller->currentLevel, 2);
    EXPECT_TRUE(Active("/Level2"));
    EXPECT_FALSE(Active("/Level1"));
    EXPECT_EQ(FollowLabel(), "Welcome to level 2");
    EXPECT_FALSE(Active("/FollowText"));

    auto* sounds = Object("/SFXController");
    // Each level start adds one audio source under the sound parent: one from Start and one from
    // the direct StartLevel call.
    ASSERT_EQ(sounds->childCount(), 2);
    for (auto& source : sounds->children()) {
        EXPECT_EQ(source->name, "FX_AudioSource");
        // The position the fixture gives to SFXController, so the sources sit at their parent and
        // not at the origin.
        EXPECT_EQ(source->transform().position(), glm::vec3(5, 0, 0));
        ASSERT_TRUE(source->GetComponent<engine::AudioSource>());
        EXPECT_EQ(source->GetComponent<engine::AudioSource>()->priority, 128);
    }
    // The source made by the latest start is the one in use.
    EXPECT_EQ(controller->FX_AudioSource, sounds->GetChild(1));
}

TEST_F(GameControllerTest, ContinueAndFollowTextOperations) {
    auto scene = SmallGameplayScene(1);
    scene["objects"].push_back({{"name", "Complete"}});
    ControllerFields(scene)["CompletePanelOf"] = "/Complete";
    auto* controller = Start(scene);
    ASSERT_TRUE(controller);
    // Operations are looked up by string, so the names here have to match the registered spelling
    // letter for letter. The returned true shows that the name was found.
    EXPECT_TRUE(controller->CallOperation("TextHiding"));
    EXPECT_FALSE(Active("/FollowText"));
    EXPECT_TRUE(controller->CallOperation("ShowFollowText"));
    EXPECT_TRUE(Active("/FollowText"));
    EXPECT_TRUE(controller->CallOperation("Conitnue"));
    EXPECT_FALSE(Active("/Complete"));
    controller->DeactivatePlayer(2, true);
    EXPECT_FALSE(Active("/Player0"));
}

TEST_F(GameControllerTest, TheGameplaySceneStartsTheFirstHouse) {
    ASSERT_TRUE(OpenFile("GamePlay"));
    Frames(1);
    auto* controller = GameController::instance;
    ASSERT_TRUE(controller);
    EXPECT_EQ(LoggedContaining(LogLevel::Info, "New Game Creation Successful --> "), 1);
    EXPECT_TRUE(std::filesystem::exists(data.path() / "SavedGame.json"));
    EXPECT_EQ(controller->currentLevel, 1);
    EXPECT_TRUE(Active("/Level1"));
    EXPECT_FALSE(Active("/Level2"));
    ASSERT_FALSE(controller->Levels.empty());
    // Expected texts come from the loaded level record, so rewording the scene does not break the
    // test.
    const Level_Data& house = controller->Levels[0];
    EXPECT_EQ(Object("/Canvas/InstructionText")->GetComponent<engine::Text>()->text, house.Objectives[0].Instruction);
    auto* follow = Object("/Canvas/FollowText")->GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(follow->text, house.inititalInstruction);
    EXPECT_TRUE(Active("/Canvas/FollowText"));
    // The authored first house starts with character index 1, not 0 as in the small scene.
    EXPECT_EQ(controller->PlayerMain, Object("/Player1"));
    // Placed at the entrance; the character controller may settle it onto the ground.
    const glm::vec3 placed = controller->PlayerMain->transform().position();
    const glm::vec3 entrance = Object("/Level1/PlayerEntrance")->transform().position();
    EXPECT_LT(glm::length(placed - entrance), 0.05f);
    EXPECT_EQ(LoggedContaining(LogLevel::Warning, "Please write insctruction"), 0);
    EXPECT_FALSE(Active("/Canvas/Timer")) << "the first house is not timed";
}

TEST_F(GameControllerTest, TheGameplaySceneTimesTheSecondHouse) {
    // Saved before the scene opens, so that the controller starts in the second house.
    SaveLevel(2);
    CutScenManager::CutSceneShowed = true;  // no cutscene to wait for
    ASSERT_TRUE(OpenFile("GamePlay"));
    Frames(1);
    ASSERT_TRUE(GameController::instance);
    EXPECT_TRUE(Active("/Level2"));
    EXPECT_TRUE(Active("/Canvas/Timer"));
    auto* clock = Object("/Canvas/Timer/Timer_txt")->GetComponent<engine::Text>();
    // The limit is twelve minutes, and the first frame already takes a little off it. The clock
    // drops the fraction, so something like 719.98 seconds reads 11:59, and two seconds later
    // 717.98 reads 11:57.
    EXPECT_EQ(clock->text, "11:59");
    Seconds(2.0f);
    EXPECT_EQ(clock->text, "11:57");
}

TEST_F(GameControllerTest, TheFirstHouseTutorialCompletesItsFirstObjective) {
    ASSERT_TRUE(OpenFile("GamePlay"));
    Frames(1);
    auto* controller = GameController::instance;
    ASSERT_TRUE(controller);
    const std::string tutorial = "/Level1/TutorialCanvas";
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        const std::string panel = tutorial + "/Step" + std::to_string(step);
        EXPECT_TRUE(Active(panel));
        // Invokes the click handler directly, without going through pointer input or layout, so
        // this test covers only the tutorial's own sequence.
        Object(panel + "/Done")->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_FALSE(Active(panel));
        // The next panel does not have to be there at once. This wait gives it time to appear
        // before the next pass expects it to be active.
        Seconds(3.1f);
    }
    // One completed objective takes one off the count, so the first house started with five.
    EXPECT_EQ(GameManager::Instance().Objectives, 4);
    // Position 1 is the second objective, whose instruction replaces the first once that is
    // complete.
    EXPECT_EQ(Object("/Canvas/InstructionText")->GetComponent<engine::Text>()->text,
              controller->Levels[0].Objectives[1].Instruction);
}

}  // namespace
