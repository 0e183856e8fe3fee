/*
 * Plays fixture levels to a win or a loss and checks what that does to panels, texts, rewards,
 * sounds and the saved level. Each test calls Start, adjusts state if it needs to, then reports
 * events through the GameManager or the controller and reads the outcome from the scene, the log
 * and SaveData. Two tables of cases cover the reward bands and the levels that end the game.
 * Delayed steps are checked by advancing time to just before and just after they are due.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "tests/game_flow/flow_scene.h"

namespace flow_test {
namespace {
using engine::LogLevel;

TEST_F(FlowTest, ThreeObjectivesLeadThroughToTheWin) {
    Start({});
    EXPECT_EQ(Label("/UI/Instruction"), "Level 1 step 1");
    EXPECT_TRUE(Shown("/Levels/Level1/Finish1"));
    EXPECT_EQ(state().Objectives, 3);

    // Two of the three completions happen here, each closing one finish point and opening the
    // next; the third is left for the win below.
    for (int step = 2; step <= 3; ++step) {
        state().TaskComplete();
        EXPECT_EQ(Label("/UI/Instruction"), "Level 1 step " + std::to_string(step));
        EXPECT_FALSE(Shown("/Levels/Level1/Finish" + std::to_string(step - 1)));
        EXPECT_TRUE(Shown("/Levels/Level1/Finish" + std::to_string(step)));
        // FinishCount climbs from 1 as Objectives falls from 3, so the sum stays 4: 2 + 2 after
        // the first step, 3 + 1 after the second.
        EXPECT_EQ(controller().FinishCount + state().Objectives, 4);
    }

    state().TaskComplete();
    EXPECT_FALSE(Shown("/Levels/Level1/Finish3"));
    // The level is untimed, so its full time counts as left: 100 % falls in the default band 95 to
    // 100, which pays 50.
    EXPECT_TRUE(Logged(LogLevel::Info, "Reward # 0-> 50 Coins"));
    EXPECT_EQ(Played("level_complete"), 1);
    EXPECT_TRUE(Logged(LogLevel::Info, "On Level Complete......."));
    EXPECT_TRUE(Logged(LogLevel::Info, "Update level rancurrentLevel 1savedatalevel 1"));
    EXPECT_TRUE(Logged(LogLevel::Info, "Update level check ran"));
    // The next house starts in the same scene.
    EXPECT_EQ(SaveData::Instance().Level, 2);
    EXPECT_EQ(SaveData::Instance().SavedSessionStatus, 1);
    EXPECT_EQ(controller().currentLevel, 2);
    EXPECT_FALSE(Shown("/Levels/Level1"));
    EXPECT_TRUE(Shown("/Levels/Level2"));
    EXPECT_EQ(Label("/UI/Instruction"), "Level 2 step 1");
    EXPECT_EQ(controller().FinishCount, 1);
    EXPECT_EQ(Label("/UI/Popup"), "I SHOULD MOVE TO THE NEXT HOUSE NOW");
    EXPECT_TRUE(Shown("/SFXController/Music1")) << "the next house plays its music";
    EXPECT_TRUE(Shown("/SFXController/Music2"));
}

// One win and the coins it should pay. A negative timeLeft leaves the level's clock as the scene
// set it, and rewardBefore is the amount already held when the level is won.
struct RewardCase {
    const char* name;
    int minutes, seconds;
    float timeLeft;
    std::vector<Band> bands;
    int rewardBefore;
    int expected;
};

class RewardTest : public FlowTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, AmountFollowsTheLastMatchingBand) {
    const RewardCase& c = GetParam();
    // A single objective lets one TaskComplete win the level.
    LevelSetup level{.objectives = 1, .timed = false, .minutes = c.minutes, .seconds = c.seconds, .bands = c.bands};
    Start({.levels = {level, LevelSetup{}}});
    // Reward and time are set after Start, since opening the scene creates the controller they
    // belong to.
    controller().reward = c.rewardBefore;
    if (c.timeLeft >= 0) controller().LevelTime = c.timeLeft;
    state().TaskComplete();
    EXPECT_EQ(controller().Rewardamount, c.expected);
    EXPECT_TRUE(Logged(LogLevel::Info, "Reward # 0-> " + std::to_string(c.expected) + " Coins"));
}

// Bands are compared with the percentage of time left. 57 s of 2:30 is 57 / 150 = 38 %, which lies
// in both 1 to 40 and 30 to 100, so the later entry decides, and just outside 1 to 37. 5 s of 10
// is exactly 50 %, which shows that both ends of a band belong to it. An untouched clock gives 100
// %.
INSTANTIATE_TEST_SUITE_P(
    Bands, RewardTest,
    ::testing::Values(RewardCase{"OverlapLaterWins", 2, 30, 57, {{1, 40, 10}, {30, 100, 20}}, 0, 20},
                      RewardCase{"OverlapOrderMatters", 2, 30, 57, {{30, 100, 20}, {1, 40, 10}}, 0, 10},
                      RewardCase{"NoBandKeepsTheLastReward", 2, 30, 57, {{1, 37, 10}}, 35, 35},
                      RewardCase{"NoBandAndNoRewardYet", 2, 30, 57, {{1, 37, 10}}, 0, 0},
                      RewardCase{"EdgeOfBandCounts", 0, 10, 5, {{1, 49, 10}, {50, 50, 30}}, 0, 30},
                      RewardCase{"UntimedLevelKeepsItsFullTime", 2, 30, -1, {{1, 99, 10}, {100, 100, 50}}, 0, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, RewardIsKeptAcrossLevelsOfTheScene) {
    // Level 2 takes its rewards from its second band on, so it needs two entries to get as far as
    // matching. Neither reaches 100 %, so the 50 from level 1 stays.
    LevelSetup second{.objectives = 1, .bands = {{1, 10, 5}, {1, 10, 5}}};
    Start({.levels = {LevelSetup{.objectives = 1}, second}});
    state().TaskComplete();  // level 1 at full time pays 50
    state().TaskComplete();  // level 2 at full time matches no band
    EXPECT_EQ(controller().Rewardamount, 50);
    EXPECT_EQ(log.Count(LogLevel::Info, "Reward # 0-> 50 Coins"), 2);
}

TEST_F(FlowTest, LevelWithFewerBandsThanItsNumberGivesNoReward) {
    // One band is too few for level 2, which starts at band 2. The win must still complete, only
    // without a reward.
    LevelSetup second{.objectives = 1, .bands = {{1, 100, 10}}};
    Start({.levels = {LevelSetup{}, second}, .startLevel = 2});
    state().TaskComplete();
    EXPECT_TRUE(
        Logged(LogLevel::Error, "Level 2 has 1 reward bands but takes its rewards from band 2; no rewards given"));
    EXPECT_EQ(LoggedContaining(LogLevel::Info, "Reward # "), 0);
    EXPECT_TRUE(Logged(LogLevel::Info, "On Level Complete......."));
}

TEST_F(FlowTest, LosingWithAllObjectivesDoneRunsTheWinThenTheFailedPanel) {
    Start({.levels = {LevelSetup{.objectives = 1}, LevelSetup{}}, .looseDelay = 3.0f});
    // Clearing the count directly, without TaskComplete, leaves no objective open while the win
    // has not yet run, so GameLoose takes the winning path.
    state().Objectives = 0;
    state().GameLoose(1);
    EXPECT_FALSE(Shown("/Levels/Level1/Finish1"));  // the win sequence closed the objective
    EXPECT_TRUE(Logged(LogLevel::Info, "Reward # 0-> 50 Coins"));
    EXPECT_EQ(Played("level_complete"), 1);
    EXPECT_EQ(Played("level_failed"), 0);
    EXPECT_FALSE(Shown("/UI/Reason"));  // no lose sequence
    EXPECT_FALSE(Logged(LogLevel::Info, "On Level Complete......."));
    // 2.9 s and then 3.1 s lie on either side of the looseDelay of 3.0.
    Seconds(2.9f);
    EXPECT_FALSE(Shown("/UI/LevelFailed"));
    Seconds(0.2f);
    EXPECT_TRUE(Shown("/UI/LevelFailed"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The clock still ran at 3.1 s and stands at 5.2 s, so the game stops only some time after the
    // panel has appeared.
    Seconds(2.1f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // This path shows the failed panel and does not raise the saved level.
    EXPECT_EQ(SaveData::Instance().Level, 1);
}

TEST_F(FlowTest, TaskCompleteAfterALossLosesAgainUntilTheLastObjective) {
    Start({.reasons = 0});  // every lose sequence reports the missing reason
    auto loseSequences = [&] { return LoggedContaining(LogLevel::Error, "Game over reason for index "); };
    state().GameLoose(1);
    EXPECT_TRUE(Logged(LogLevel::Error, "Game over reason for index 1 does not exist !"));
    EXPECT_TRUE(controller().TimerPaused);
    EXPECT_FALSE(Shown("/SFXController/Music1"));
    EXPECT_FALSE(Shown("/SFXController/Music2"));
    state().TaskComplete();
    state().TaskComplete();
    // One sequence comes from GameLoose and one from each of the two completions, which bring the
    // three objectives down to one.
    EXPECT_EQ(loseSequences(), 3);
    EXPECT_EQ(Played("level_failed"), 3);
    EXPECT_EQ(LoggedContaining(LogLevel::Info, "Reward # "), 0);
    state().TaskComplete();  // closes the last one: the win sequence
    EXPECT_EQ(loseSequences(), 3);
    EXPECT_TRUE(Logged(LogLevel::Info, "Reward # 0-> 50 Coins"));
}

TEST_F(FlowTest, GameOverReasonShowsItsIconAndText) {
    Start({});
    state().GameLoose(1);
    EXPECT_TRUE(Shown("/UI/Reason"));
    EXPECT_EQ(Label("/UI/ReasonText"), "Reason 1");
    EXPECT_EQ(Object("/UI/ReasonIcon")->GetComponent<engine::Image>()->sprite, "icons/reason1");
}

// A win on the given level out of so many playable ones, and whether the next house should follow.
struct EndCase {
    int level, playable;
    bool leadsOn;
};

class LevelEndTest : public FlowTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LevelEndTest, WinLeadsOnOrShowsTheFinalPanel) {
    const EndCase& c = GetParam();
    // All six levels exist in every case, so a missing next level can only come from the rules and
    // not from a lack of objects.
    SceneSetup setup{.levels = std::vector<LevelSetup>(6, LevelSetup{.objectives = 1}),
                     .startLevel = c.level,
                     .playableLevels = c.playable};
    Start(setup);
    state().TaskComplete();
    EXPECT_EQ(Shown("/UI/FinalComplete"), !c.leadsOn);
    EXPECT_EQ(SaveData::Instance().Level, c.leadsOn ? c.level + 1 : c.level);
    EXPECT_EQ(Shown("/Levels/Level" + std::to_string(c.level + 1)), c.leadsOn);
    auto* popup = Object("/UI/Popup")->GetComponent<engine::Animator>();
    // Showing the next-house message fires one animator trigger; the final panel comes without a
    // message.
    EXPECT_EQ(popup->firedTriggers().size(), c.leadsOn ? 1u : 0u);
    EXPECT_EQ(Label("/UI/Popup") == "I SHOULD MOVE TO THE NEXT HOUSE NOW", c.leadsOn);
}

// Level 3 of 3 ends because it is the last playable one, but level 5 shows the final panel even
// with 6 playable. Level 4 of 6 and level 2 of 3 lead on.
INSTANTIATE_TEST_SUITE_P(Levels, LevelEndTest,
                         ::testing::Values(EndCase{4, 6, true}, EndCase{5, 6, false}, EndCase{3, 3, false},
                                           EndCase{2, 3, true}));

TEST_F(FlowTest, BeforeGameLooseShowsItsPanel) {
    Start({});
    state().BeforeGameLoosePanel();
    EXPECT_TRUE(Shown("/UI/BeforeLevelFailed"));
    EXPECT_EQ(Played("level_failed"), 1);
}

TEST_F(FlowTest, HouseCompletePanelLeadsThroughTheLoadingPanel) {
    Start({});
    // Starting from a stopped clock makes it visible that LoadingPanelTrue sets time running
    // again.
    engine::Time::SetTimeScale(0.0f);
    Object("/UI/HouseComplete")->SetActive(true);
    controller().LoadingPanelTrue();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown("/UI/HouseComplete"));
    EXPECT_TRUE(Shown("/UI/LoadingPanel"));
    EXPECT_TRUE(Logged(LogLevel::Info, "Ads calling here"));
    // 3.9 s and then 4.1 s lie on either side of the panel's four seconds; the message to follow
    // the dog is checked once it has closed.
    Seconds(3.9f);
    EXPECT_TRUE(Shown("/UI/LoadingPanel"));
    Seconds(0.2f);
    EXPECT_FALSE(Shown("/UI/LoadingPanel"));
    EXPECT_EQ(Label("/UI/Popup"), "I SHOULD FOLLOW THE DOG NOW");
}

}  // namespace
}  // namespace flow_test
