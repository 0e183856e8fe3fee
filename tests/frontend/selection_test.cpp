/*
 * Opens the selection scenes with a chosen progress already saved, taps them, and reads back the
 * buttons, labels, bars and saved state. The path under test runs from level selection to player
 * selection to the game, with Back leading one screen the other way at each step. A choice starts
 * a load behind a loading screen, and the tests check that the load finishes, that it is saved
 * for, and that the back key can stop it.
 */
#include "frontend/selection.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/game_manager.h"
#include "persistence/save_load.h"
#include "tests/frontend/front_fixture.h"

namespace {

class SelectionTest : public front_test::FrontTest {
protected:
    // Progress is saved before the scene opens, so the scene sets itself up from it. The default
    // of 1 leaves only the first house open.
    void Open(const std::string& name, int progress = 1) {
        SaveData::Instance().Level = progress;
        SaveLoad::SaveProgress();
        ASSERT_TRUE(OpenFile(name));
        Frames(1);
    }
    bool Pressable(const std::string& path) { return Object(path)->GetComponent<engine::Button>()->IsInteractable(); }
    // Names count from 1 and the vector from 0, so Level1 is entry 0 and Level7 is entry 6.
    std::vector<bool> LevelButtons() {
        std::vector<bool> pressable;
        for (int i = 1; i <= 7; ++i) pressable.push_back(Pressable("/Canvas/Houses/Level" + std::to_string(i)));
        return pressable;
    }
    // Looks in the scene that is open now, so fetch it again after each Open.
    PlayerSelection& players() { return *scene().FindObjectOfType<PlayerSelection>(); }
    float Fill(const std::string& path) { return Object(path)->GetComponent<engine::Image>()->fillAmount(); }
};

TEST_F(SelectionTest, LevelButtonsUnlockWithProgressUpToThePlayableLevels) {
    Open("LevelSelection");
    EXPECT_EQ(LevelButtons(), (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_FALSE(Shown("/Canvas/LoadingScreen"));

    Open("LevelSelection", 3);
    EXPECT_EQ(LevelButtons(), (std::vector<bool>{true, true, true, false, false, false, false}));

    auto& levels = *scene().FindObjectOfType<LevelSelection>();
    // With Locked off, PlayableLevels alone decides: progress is still 3, yet six houses open.
    // Changed fields show only after LevelsInit has run again.
    levels.Locked = false;
    levels.PlayableLevels = 6;
    levels.LevelsInit();
    EXPECT_EQ(LevelButtons(), (std::vector<bool>{true, true, true, true, true, true, false}));

    // Progress counts again, so with 3 saved the fourth house is closed and its tap must start no
    // load.
    levels.Locked = true;
    levels.LevelsInit();
    Tap("/Canvas/Houses/Level4");  // greyed out
    EXPECT_FALSE(Shown("/Canvas/LoadingScreen"));
}

TEST_F(SelectionTest, AChosenLevelLoadsTheNextSceneBehindABarThatFillsAtNinetyPercent) {
    Open("LevelSelection", 2);
    Tap("/Canvas/Houses/Level2");
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
    EXPECT_EQ(SaveData::Instance().SavedSessionStatus, 1);
    EXPECT_TRUE(Shown("/Canvas/LoadingScreen"));
    std::vector<float> seen;
    // Added before the load moves on, or the first step of 0.3 would be missed. The exact
    // comparison below also rules out repeated or extra changes.
    Object("/Canvas/LoadingScreen/FillBar")->GetComponent<engine::Slider>()->onValueChanged.AddListener([&](float v) {
        seen.push_back(v);
    });
    EXPECT_TRUE(RunUntilScene("PlayerSelection", 1.0f));
    EXPECT_EQ(seen, (std::vector<float>{0.3f, 0.6f, 1.0f})) << "full at 0.9, in the frame the scene opens";
    SaveLoad::Flush();
    // Replaces the data in memory with what was stored, so the 1 below can only come from a save
    // made by the choice itself.
    SaveLoad::ReloadProgress();
    EXPECT_EQ(SaveData::Instance().SavedSessionStatus, 1) << "saved at once";
}

TEST_F(SelectionTest, TheBackButtonAndTheBackKeyLeaveBothSelectionScreens) {
    Open("LevelSelection");
    input().PressBack();
    Frames(2);
    EXPECT_EQ(SceneName(), "MainMenu");
    // Opened afresh for the second way out, as the first has already left the screen.
    Open("LevelSelection");
    Tap("/Canvas/Back");
    Frames(1);
    EXPECT_EQ(SceneName(), "MainMenu");

    Open("PlayerSelection");
    input().PressBack();
    Frames(2);
    EXPECT_EQ(SceneName(), "LevelSelection");
    Open("PlayerSelection");
    Tap("/Canvas/Back");
    Frames(1);
    EXPECT_EQ(SceneName(), "LevelSelection");
}

// The load already running must not take over from the back key a few frames later.
TEST_F(SelectionTest, TheBackKeyDuringTheLoadCancelsIt) {
    struct Case {
        const char* screen;
        const char* choose;
        const char* previous;
    };
    for (Case c : {Case{"LevelSelection", "/Canvas/Houses/Level1", "MainMenu"},
                   Case{"PlayerSelection", "/Canvas/Play", "LevelSelection"}}) {
        SCOPED_TRACE(c.screen);
        Open(c.screen);
        Tap(c.choose);
        // One frame lets the load get under way, so the key arrives in the middle of it.
        Frames(1);
        ASSERT_TRUE(Shown("/Canvas/LoadingScreen"));
        input().PressBack();
        EXPECT_TRUE(RunUntilScene(c.previous, 0.2f));
        // The bar in the load test above takes only three steps, so a load that survived the key
        // would have changed the scene by now.
        Frames(30);
        EXPECT_EQ(SceneName(), c.previous);
    }
}

TEST_F(SelectionTest, ALockedHouseSaysWhichHouseOpensIt) {
    Open("LevelSelection", 5);
    // With progress 5, houses 2 to 5 hide their notes and 6 and 7 show them; house 6 reads "Escape
    // house 5 to open it". The text is checked on hidden notes too, so it must be filled in for
    // open houses as well.
    for (int house = 2; house <= 7; ++house) {
        const std::string note = "/Canvas/Houses/Level" + std::to_string(house) + "/LockNote";
        EXPECT_EQ(Shown(note), house > 5) << note;
        EXPECT_EQ(Label(note), "Escape house " + std::to_string(house - 1) + " to open it");
    }
}

TEST_F(SelectionTest, ACharacterNeedingTheThirdHouseIsLockedAtTwoAndAvailableAtThree) {
    Open("PlayerSelection", 2);
    EXPECT_TRUE(Shown("/Character1"));
    EXPECT_FALSE(Shown("/Character2"));
    EXPECT_FALSE(Shown("/Canvas/Previous"));
    EXPECT_TRUE(Shown("/Canvas/Next"));
    EXPECT_TRUE(Pressable("/Canvas/Play"));
    EXPECT_FLOAT_EQ(Fill("/Canvas/Ratings/Speed_Bar"), 0.7f);

    Tap("/Canvas/Next");
    EXPECT_FALSE(Shown("/Character1"));
    EXPECT_TRUE(Shown("/Character2"));
    EXPECT_TRUE(Shown("/Canvas/Previous"));
    EXPECT_FALSE(Shown("/Canvas/Next"));
    // Players counts from 0, so entry 1 is Character2, while CurrentPlayer further down counts
    // from 1 and becomes 2 for the same character.
    EXPECT_TRUE(players().Players[1].Locked);
    EXPECT_EQ(Label("/Canvas/InfoText"), "Reach the third house to go in as Mara.");
    EXPECT_FALSE(Pressable("/Canvas/Play"));
    EXPECT_FLOAT_EQ(Fill("/Canvas/Ratings/Handling_Bar"), 0.85f);
    Tap("/Canvas/Play");
    // Gives a tap that was wrongly taken a few frames to show its effect.
    Frames(4);
    EXPECT_EQ(SceneName(), "PlayerSelection");

    Open("PlayerSelection", 3);
    Tap("/Canvas/Next");
    EXPECT_FALSE(players().Players[1].Locked);
    EXPECT_EQ(Label("/Canvas/InfoText"), "");
    EXPECT_TRUE(Pressable("/Canvas/Play"));
    Tap("/Canvas/Play");
    EXPECT_EQ(GameManager::Instance().CurrentPlayer, 2);
    EXPECT_EQ(SaveData::Instance().SavedSessionStatus, 1);
    EXPECT_TRUE(Shown("/Canvas/LoadingScreen"));
    EXPECT_TRUE(RunUntilScene("GamePlay", 1.0f));
}

TEST_F(SelectionTest, WithOneCharacterNeitherPageButtonShows) {
    Open("PlayerSelection");
    players().Players.resize(1);
    // Shortening the list changes nothing on screen by itself; this call brings the page buttons
    // up to date with it.
    players().GetPlayerInfo();
    EXPECT_FALSE(Shown("/Canvas/Previous"));
    EXPECT_FALSE(Shown("/Canvas/Next"));
    players().Previous();  // a page before the first stays on it
    EXPECT_EQ(players().shown(), 0);
}

}  // namespace
