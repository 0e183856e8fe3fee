/*
 * Drives the main menu by taps and the back key, then checks the widgets shown, the save record,
 * the log and the scene that opens. On a fresh record Play opens the house at once; with a level
 * started it asks first and goes through the fake loading cover. The save record is shared by the
 * whole process and the menu shows what it finds there, so a test must call StartedALevel before
 * OpenMenu.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/application.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"
#include "frontend/loading_manager.h"
#include "frontend/main_menu.h"
#include "persistence/save_load.h"
#include "tests/frontend/front_fixture.h"

namespace {
using engine::LogLevel;

constexpr float kCoverTime = 2.0f;  // the fake loading cover's time

class MenuTest : public front_test::FrontTest {
protected:
    // Open a while, as after the splash: the ad kit has its ads.
    void OpenMenu() {
        // A failed ASSERT leaves only this helper, and the test that called it carries on.
        ASSERT_TRUE(OpenFile("MainMenu"));
        Seconds(2.0f);
        ASSERT_FALSE(Shown("/Canvas/FakeLoading"));
    }
    // A record as the gameplay scene leaves it once a level has started.
    void StartedALevel() {
        // False is the value that means a game is under way: with it the menu offers Resume, and
        // Play asks before starting anew.
        SaveData::Instance().ModeSelected = false;
        SaveLoad::SaveProgress();
    }
    MainMenu& menu() { return *MainMenu::instance; }
    engine::Dropdown& modes() { return *Object("/Canvas/Mode/ModeDropdown")->GetComponent<engine::Dropdown>(); }
    // The first tap opens the list, and the second lands 20 across and 10 up from the corner of
    // the wanted option. Options count from 0, so 3 picks Hard.
    void PickMode(int index) {
        Tap("/Canvas/Mode/ModeDropdown");
        auto rect = engine::LayoutRect(*Object("/Canvas/Mode/ModeDropdown"),
                                       engine->GetSystem<engine::EventSystem>().screenSize);
        glm::vec2 at = engine::Dropdown::OptionRect(*rect, index).min + glm::vec2(20, 10);
        input().PressPointer(engine::Input::kMouseId, at);
        input().ReleasePointer(engine::Input::kMouseId, at);
    }
    SaveData SavedRecord() {
        // Writes out what is pending and then reads the file back over the record in memory, so
        // the copy returned is what was really saved.
        SaveLoad::Flush();
        SaveLoad::ReloadProgress();
        return SaveData::Instance();
    }
};

TEST_F(MenuTest, AFreshInstallOffersNoResumeAndPlayStoresNormalAndOpensTheFirstHouse) {
    OpenMenu();
    EXPECT_FALSE(Shown("/Canvas/Main/Resume"));
    // The record and the dropdown differ at first: the record says Easy while the dropdown stands
    // at 2, which is Normal. Play stores the dropdown's choice.
    EXPECT_EQ(SaveData::Instance().Modes, "Easy") << "a fresh record's mode";
    EXPECT_EQ(Label("/Canvas/Mode/SelectName"), "Selected Mode is Normal") << "the mode Play stores";
    EXPECT_TRUE(Shown("/Canvas/Options/SoundMute"));
    EXPECT_FALSE(Shown("/Canvas/Options/SoundPlay"));
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(modes().options, (std::vector<std::string>{"Practice", "Easy", "Normal", "Hard"}));
    EXPECT_EQ(modes().value(), 2);
    EXPECT_EQ(Label("/Canvas/Mode/ModeDetailText"),
              "Mordra is awake of someone's presence in her house, Do not let her stop you escaping the house.");
    EXPECT_TRUE(Logged(LogLevel::Info, "Mode selected : True"));
    EXPECT_FALSE(Shown("/Canvas/ExitDialogue"));
    EXPECT_FALSE(Shown("/Canvas/HelpScreen"));

    Tap("/Canvas/Main/Play");
    EXPECT_TRUE(Logged(LogLevel::Info, "Mode Value : 2"));
    EXPECT_EQ(SaveData::Instance().Modes, "Normal");
    EXPECT_EQ(SaveData::Instance().ModeIndexValue, 2);
    // A requested scene opens with the next frame, so one is enough when no cover is involved.
    Frames(1);
    EXPECT_EQ(SceneName(), "GamePlay") << "opened at once, without a loading screen";
}

TEST_F(MenuTest, WithALevelStartedPlayAsksFirstAndConfirmingStoresTheModeNameButNotItsIndex) {
    StartedALevel();
    OpenMenu();
    EXPECT_TRUE(Shown("/Canvas/Main/Resume"));
    EXPECT_TRUE(Logged(LogLevel::Info, "Mode selected : False"));
    Tap("/Canvas/Main/Play");
    EXPECT_TRUE(Shown("/Canvas/NewGamePanel"));
    // Without the question the house would be open by now, so staying in the menu shows that Play
    // is waiting for an answer.
    Frames(2);
    EXPECT_EQ(SceneName(), "MainMenu");

    Tap("/Canvas/NewGamePanel/No");
    EXPECT_FALSE(Shown("/Canvas/NewGamePanel"));
    PickMode(3);
    EXPECT_EQ(Label("/Canvas/Mode/ModeDetailText"),
              "This mode have both Mordra, Hollock to stop you. You need to be on alert mode for escape.");
    EXPECT_EQ(Label("/Canvas/Mode/SelectName"), "Selected Mode is Hard");
    Tap("/Canvas/Main/Play");
    Tap("/Canvas/NewGamePanel/Yes");
    EXPECT_EQ(SaveData::Instance().Modes, "Hard");
    EXPECT_TRUE(SaveData::Instance().ModeSelected);
    // Hard is option 3, but this path stores only the name. Play on a fresh record stores both, as
    // the test above shows.
    EXPECT_EQ(SaveData::Instance().ModeIndexValue, 1) << "left as it was";
    EXPECT_TRUE(Shown("/Canvas/LoadingPanel"));
    EXPECT_TRUE(Shown("/Canvas/FakeLoading"));
    EXPECT_EQ(FakeLoadingScript::sceneNameToLoad, "GamePlay");
    Frames(10);
    EXPECT_FALSE(InterstitialShown()) << "the network fills none so early in a first session";
    // Ten frames and 1.8 seconds come to about 1.97, just short of the cover's 2 seconds. The
    // house then has one more second to open.
    Seconds(kCoverTime - 0.2f);
    EXPECT_EQ(SceneName(), "MainMenu") << "the cover plays first";
    EXPECT_TRUE(RunUntilScene("GamePlay", 1.0f));
}

// The cover the menu wakes to find later is not left over the menu.
TEST_F(MenuTest, PlayTappedTheMomentTheMenuShowsStartsTheGame) {
    ASSERT_TRUE(OpenFile("MainMenu"));
    Frames(1);
    EXPECT_FALSE(Shown("/Canvas/FakeLoading"));
    Tap("/Canvas/Main/Play");
    Frames(1);
    EXPECT_EQ(SceneName(), "GamePlay");
}

TEST_F(MenuTest, ResumeOpensLevelSelection) {
    StartedALevel();
    OpenMenu();
    Tap("/Canvas/Main/Resume");
    Frames(1);
    EXPECT_EQ(SceneName(), "LevelSelection");
}

TEST_F(MenuTest, MutingSavesAtOnceAndTheNextStartIsSilent) {
    OpenMenu();
    Tap("/Canvas/Options/SoundMute");
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(Shown("/Canvas/Options/SoundPlay"));
    EXPECT_FALSE(Shown("/Canvas/Options/SoundMute"));

    // Only the files survive this, and it sets the volume back to 1. The silence found afterwards
    // must therefore come from the menu reading the saved record.
    Restart();
    OpenMenu();
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(Shown("/Canvas/Options/SoundPlay"));
    Tap("/Canvas/Options/SoundPlay");
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_TRUE(SavedRecord().SoundCheck);
}

TEST_F(MenuTest, AModeIndexPastTheListKeepsTheDescriptionAndPlaysNormal) {
    OpenMenu();
    const std::string normal = Label("/Canvas/Mode/ModeDetailText");
    // The list has indexes 0 to 3, so 4 is the first one past it. It is passed in directly because
    // no tap on an option can give it.
    menu().Dropdown_IndexChanged(4);
    EXPECT_EQ(Label("/Canvas/Mode/ModeDetailText"), normal);
    Tap("/Canvas/Main/Play");
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "mode 4 is not one of the 4 modes"), 1);
    EXPECT_EQ(SaveData::Instance().Modes, "Normal");
}

TEST_F(MenuTest, WipingWhileMutedWritesSoundOnAndTheMenuShowsTheWipedRecordAtOnce) {
    StartedALevel();
    OpenMenu();
    // Muting first makes the wipe show its effect: both the record and the volume are off and have
    // to come back on.
    Tap("/Canvas/Options/SoundMute");
    Tap("/Canvas/Options/ResetProgress");
    ASSERT_TRUE(Shown("/Canvas/ResetPanel"));
    Tap("/Canvas/ResetPanel/Yes");
    EXPECT_FALSE(Shown("/Canvas/ResetPanel"));
    EXPECT_FALSE(Shown("/Canvas/Main/Resume")) << "no game left to resume";
    EXPECT_TRUE(Shown("/Canvas/Options/SoundMute"));
    EXPECT_FALSE(Shown("/Canvas/Options/SoundPlay"));
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f) << "the sound the buttons say";
    // Read back from the file, so the wipe is proved on disk and not only in memory. ModeSelected
    // true means there is no game to resume.
    SaveData wiped = SavedRecord();
    EXPECT_TRUE(wiped.SoundCheck);
    EXPECT_TRUE(wiped.ModeSelected);
    EXPECT_EQ(wiped.Modes, "Easy");
}

TEST_F(MenuTest, TheBackKeyOpensTheExitDialogueAndYesQuits) {
    OpenMenu();
    // The back key is seen when a frame runs, unlike a tap, which acts at once; hence the frame
    // before the check.
    input().PressBack();
    Frames(1);
    EXPECT_TRUE(Shown("/Canvas/ExitDialogue"));
    Tap("/Canvas/ExitDialogue/No");
    EXPECT_FALSE(Shown("/Canvas/ExitDialogue"));
    Tap("/Canvas/Main/Exit");
    EXPECT_TRUE(Shown("/Canvas/ExitDialogue"));
    Tap("/Canvas/ExitDialogue/Yes");
    // Quitting is only a request that the test can read, so the process goes on running.
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(MenuTest, TheHelpScreenOpensAndClosesOverTheMenu) {
    OpenMenu();
    Tap("/Canvas/Main/Help");
    EXPECT_TRUE(Shown("/Canvas/HelpScreen"));
    Tap("/Canvas/Main/Play");  // covered by the help screen
    // Play would have stored Normal at once, so a record that still says Easy shows the tap never
    // reached it.
    EXPECT_EQ(SaveData::Instance().Modes, "Easy");
    Tap("/Canvas/HelpScreen/Back");
    EXPECT_FALSE(Shown("/Canvas/HelpScreen"));
}

// A menu whose fake cover was never shown: the new game still starts.
TEST_F(MenuTest, WithoutAFakeCoverANewGameOpensTheHouseDirectlyWithAnErrorLine) {
    StartedALevel();
    ASSERT_TRUE(OpenFile("MainMenu"));
    Frames(1);
    Object("/Canvas/FakeLoading")->SetActive(false);
    // With the cover gone its static instance must be null, which the assert settles before Yes is
    // tapped. Nothing is left to time the wait, so the house opens one frame later and not after 2
    // seconds.
    engine->Destroy(*Object("/Canvas/FakeLoading"));
    Frames(1);
    ASSERT_EQ(FakeLoadingScript::instance, nullptr);
    Tap("/Canvas/Main/Play");
    Tap("/Canvas/NewGamePanel/Yes");
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "the fake loading screen was never shown"), 1);
    Frames(1);
    EXPECT_EQ(SceneName(), "GamePlay");
}

}  // namespace
