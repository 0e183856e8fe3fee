#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/cut_scen_manager.h"
#include "persistence/save_load.h"
#include "tests/game_flow/flow_scene.h"
#include "tests/support/house_save.h"
#include "threats/game_timer.h"
#include "threats/house_timers.h"

namespace flow_test {
namespace {

// The authored gameplay scene from a record naming the house, the opening
// cutscene seen before; the house won as its last story step wins it.
class StoryEndTest : public FlowTest {
protected:
    void Enter(int house) {
        SaveData::SetInstance(testing_support::HouseRecord(house));
        SaveLoad::SaveProgress();
        CutScenManager::CutSceneShowed = true;
        ASSERT_TRUE(OpenFile("GamePlay"));
        Frames(1);
        ASSERT_EQ(state().CurrentLevel, house);
    }
    // Each objective reported done; the lock's opening, the last step of
    // every house but the cemetery, pauses the game once the house is won.
    void WinHouse() {
        const bool lock = state().CurrentLevel < 7;
        for (int open = state().Objectives; open > 0; --open) state().TaskComplete();
        if (lock) engine::Time::SetTimeScale(0.0f);
        Frames(1);
    }
    bool ShownOnScreen(const std::string& path) { return Object(path) && Object(path)->activeInHierarchy(); }
    float HouseClock() { return scene().FindObjectOfType<HouseTimers>()->timeCount; }
    float GameClock() { return scene().FindObjectOfType<Timer>()->timeCount; }
    int SavedLevel() {
        SaveLoad::Flush();
        SaveLoad::ReloadProgress();
        return SaveData::Instance().Level;
    }
    static constexpr const char* kFinal = "/Canvas/FinalComplete";
};

// The house-complete panel over the won house: its coins by the share of its
// time limit left, the time on its first clock to run out, the clues first
// found in it (not those found before), beside Continue.
TEST_F(StoryEndTest, TheHouseCompletePanelNamesTheCoinsTimeLeftAndCluesOfTheHouse) {
    struct Case {
        int house;
        float played;  // seconds before the win
        std::vector<int> foundBefore, foundInHouse;
        const char *coins, *timeLeft, *clues;
        const char* nextLimit;  // the next house's time limit, shown whole behind the panel; "" untimed
    };
    for (const Case& c : {
             // Untimed: the full limit left pays the top band; the house clock from 605 s.
             Case{1, 5, {}, {0, 5}, "Coins : 50", "Time left : 10:00", "Clues : Bottle, Purse", "12:00"},
             // Twelve minutes with 200 s played: 72 % pays 40; the house clock (305 s) runs out first.
             Case{2, 200, {0, 1, 5}, {6}, "Coins : 40", "Time left : 01:45", "Clues : ID Card", ""},
             Case{3, 1, {0, 1, 2, 5, 6, 7}, {}, "Coins : 50", "Time left : 15:49", "Clues : none", "15:00"},
         }) {
        SCOPED_TRACE("house " + std::to_string(c.house));
        SaveData record = testing_support::HouseRecord(c.house);
        for (int item : c.foundBefore) record.InventoryFound[size_t(item)] = true;
        SaveData::SetInstance(record);
        SaveLoad::SaveProgress();
        CutScenManager::CutSceneShowed = true;
        ASSERT_TRUE(OpenFile("GamePlay"));
        Seconds(c.played);
        for (int item : c.foundInHouse) SaveData::Instance().InventoryFound[size_t(item)] = true;
        // The lock's opening shows the panel and pauses before it reports the last step.
        Object("/Canvas/HouseCompletePanel")->SetActive(true);
        engine::Time::SetTimeScale(0.0f);
        for (int open = state().Objectives; open > 0; --open) state().TaskComplete();
        Frames(1);
        EXPECT_EQ(Label("/Canvas/HouseCompletePanel/Coins"), c.coins);
        EXPECT_EQ(Label("/Canvas/HouseCompletePanel/TimeLeft"), c.timeLeft);
        EXPECT_EQ(Label("/Canvas/HouseCompletePanel/Clues"), c.clues);
        ASSERT_EQ(state().CurrentLevel, c.house + 1);
        const float next = HouseClock();
        Seconds(2);
        EXPECT_EQ(HouseClock(), next) << "the next house, begun behind the panel, waits for Continue";
        EXPECT_EQ(ShownOnScreen("/Canvas/Timer"), *c.nextLimit != 0);
        if (*c.nextLimit) {
            EXPECT_EQ(Label("/Canvas/Timer/Timer_txt"), c.nextLimit);
        }
        if (const auto* ad = engine->Find("/AdScreens/Interstitial");
            ad && ad->activeInHierarchy()) {  // the house's interstitial, once the caps allow one
            Seconds(1.2f);                    // its close button answers after a second
            ASSERT_TRUE(Tap("/AdScreens/Interstitial/Close"));
            Frames(1);
        }
        EXPECT_TRUE(Tap("/Canvas/HouseCompletePanel/Continue"));
    }
}

TEST_F(StoryEndTest, TheFinalPanelsOfHousesFiveAndSixLeadOnToTheNextHouseByATap) {
    struct Case {
        int house;
        const char* words;
        const char* nextInstruction;
    };
    for (Case c : {Case{5, "Her ghost waits at the gate of the next house.", "Find the photo."},
                   Case{6, "The ghost turns towards the cemetery.", "Take the shovel."}}) {
        SCOPED_TRACE("house " + std::to_string(c.house));
        Enter(c.house);
        WinHouse();
        ASSERT_TRUE(ShownOnScreen(kFinal));
        EXPECT_NE(Label("/Canvas/FinalComplete/Title").find(c.words), std::string::npos)
            << Label("/Canvas/FinalComplete/Title");
        EXPECT_FALSE(ShownOnScreen("/Canvas/FinalComplete/Credits"));
        EXPECT_EQ(state().CurrentLevel, c.house) << "the win alone does not raise the level";
        const float house = HouseClock(), game = GameClock();

        ASSERT_TRUE(Tap("/Canvas/FinalComplete/NextHouse"));
        Frames(1);
        EXPECT_FALSE(ShownOnScreen(kFinal));
        EXPECT_TRUE(ShownOnScreen("/Canvas/LoadingPanel"));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(state().CurrentLevel, c.house + 1);
        EXPECT_EQ(SavedLevel(), c.house + 1);
        Seconds(4.1f);
        EXPECT_FALSE(ShownOnScreen("/Canvas/LoadingPanel"));
        EXPECT_EQ(Label("/Canvas/InstructionText"), c.nextInstruction);
        EXPECT_EQ(Label("/Canvas/MessagePopup"), "I SHOULD FOLLOW THE DOG NOW");
        EXPECT_NE(HouseClock(), house) << "the next house's own clock, counting";
        EXPECT_LT(GameClock(), game);
    }
}

// The cemetery's end: the closing film, then the ending's words, then the credits.
TEST_F(StoryEndTest, TheCemeterysEndPlaysTheClosingFilmThenTheEndingsWordsThenTheCredits) {
    Enter(7);
    WinHouse();
    EXPECT_TRUE(ShownOnScreen("/ClosingFilm"));
    EXPECT_FALSE(ShownOnScreen(kFinal));
    Seconds(0.1f);
    EXPECT_TRUE(ShownOnScreen("/ClosingFilm/Shot1"));
    EXPECT_FALSE(Tap("/Canvas/Hud/PauseButton")) << "the film takes the taps";
    const float house = HouseClock(), game = GameClock();
    Seconds(35.5f);
    EXPECT_TRUE(ShownOnScreen("/ClosingFilm/Shot6"));
    EXPECT_FALSE(ShownOnScreen(kFinal));
    Seconds(0.6f);
    EXPECT_FALSE(ShownOnScreen("/ClosingFilm"));
    ASSERT_TRUE(ShownOnScreen(kFinal));
    EXPECT_NE(Label("/Canvas/FinalComplete/Title").find("She rests beside her mother's photo at last."),
              std::string::npos);
    EXPECT_FALSE(ShownOnScreen("/Canvas/FinalComplete/NextHouse")) << "no house after the cemetery";
    EXPECT_EQ(HouseClock(), house) << "the clocks stand still once the story is told";
    EXPECT_EQ(GameClock(), game);
    EXPECT_EQ(state().CurrentLevel, 7);

    ASSERT_TRUE(Tap("/Canvas/FinalComplete/Credits"));
    Frames(1);
    EXPECT_FALSE(ShownOnScreen(kFinal));
    ASSERT_TRUE(ShownOnScreen("/Canvas/CreditsRoll"));
    for (const char* library : {"Bullet", "Recast/Detour", "SDL2", "Dear ImGui", "nlohmann-json", "OpenSSL"})
        EXPECT_NE(Label("/Canvas/CreditsRoll/Text").find(library), std::string::npos) << library;
    ASSERT_TRUE(Tap("/Canvas/CreditsRoll/MainMenu"));
    Frames(2);
    EXPECT_EQ(scene().name(), "MainMenu");
}

TEST_F(StoryEndTest, SkippingTheClosingFilmShowsTheFinalPanelOnce) {
    Enter(7);
    WinHouse();
    Seconds(6.5f);
    ASSERT_TRUE(Tap("/ClosingFilm/Skip"));
    Frames(1);
    EXPECT_FALSE(ShownOnScreen("/ClosingFilm"));
    ASSERT_TRUE(ShownOnScreen(kFinal));
    ASSERT_TRUE(Tap("/Canvas/FinalComplete/Credits"));
    Seconds(40);
    EXPECT_FALSE(ShownOnScreen(kFinal)) << "the film's own end comes after the skip and changes nothing";
    EXPECT_TRUE(ShownOnScreen("/Canvas/CreditsRoll"));
}

}  // namespace
}  // namespace flow_test
