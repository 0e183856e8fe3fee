/*
 * Drives the main menu: Start loads the record if needed and sets every panel, button and text
 * from it, and the registered operations then answer the buttons. The chosen mode lives in
 * IndexValue, which the drop-down changes and which reaches SaveData only through PlayBtn or
 * ResetValue. Those two lead to the gameplay scene, directly or behind the FakeLoadingScript
 * cover. Sound changes go to the record first and then to the listener and the two sound buttons.
 */
#include "frontend/main_menu.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "frontend/ad_requests.h"
#include "frontend/front_scene.h"
#include "frontend/loading_manager.h"
#include "frontend/settings_panel.h"
#include "game/flow_helpers.h"
#include "game/settings.h"
#include "persistence/save_load.h"

using flow::SetShown;

namespace {
// Entry i describes the mode names[i] in the header: 0 Practice, 1 Easy, 2 Normal, 3 Hard. The two
// lists must keep the same order and length.
const char* const kModeDetails[] = {
    "This mode have no enemies. You just need to escape from mordra hunted house in best possible way.",
    "Your Enemy is on sleep mode. You can easily escape the place.",
    "Mordra is awake of someone's presence in her house, Do not let her stop you escaping the house.",
    "This mode have both Mordra, Hollock to stop you. You need to be on alert mode for escape.",
};
// Bounds the index into names as well as into kModeDetails; a valid mode is 0 to 3.
constexpr int kModes = int(std::size(kModeDetails));
}  // namespace

void MainMenu::Start() {
    // The record must be in memory before the lines below read ModeSelected and SoundCheck from
    // it.
    if (frontend::StartFrontScene()) SoundFunction();
    // The cover only had to wake to be found; the menu takes taps from its first frame.
    if (FakeLoadingScript::instance && FakeLoadingScript::sceneNameToLoad.empty())
        SetShown(&FakeLoadingScript::instance->gameObject(), false);
    SetShown(HelpScreen, false);
    SetShown(ExitDialogue, false);
    if (dropDown) {
        dropDown->AddOptions(names);
        // Raises no change event, so the mode's name and description are filled in by the calls
        // that follow.
        dropDown->SetValueWithoutNotify(IndexValue);  // the cursor starts where IndexValue does
    }
    ShowSelectedMode();
    ModeDetailFunction();
    const SaveData& save = SaveData::Instance();
    engine::Log::Info(std::string("Mode selected : ") + (save.ModeSelected ? "True" : "False"));
    // Resume shows only while ModeSelected is false, the same state in which PlayBtn opens
    // NewGamePanel instead of starting.
    SetShown(ResumeButton, !save.ModeSelected);
    ShowSelectedMode();
    SoundFunction();
    GameSettings::ApplyVolumes();
}

// The back key opens the exit dialogue, on every platform that has one;
// an open settings panel takes it for itself.
void MainMenu::Update() {
    // The panel test comes first, so TakeBack is not even called while a settings panel is open.
    if (!SettingsPanel::anyOpen() && engine::Input::TakeBack()) SetShown(ExitDialogue, true);
}

void MainMenu::OnDestroy() {
    // Leaves the pointer alone if another menu has woken since and taken it.
    if (instance == this) instance = nullptr;
}

// The mode Play will store, which is the drop-down's, not the one saved last.
void MainMenu::ShowSelectedMode() {
    if (SelectName && IndexValue >= 0 && IndexValue < kModes)
        SelectName->text = "Selected Mode is " + names[size_t(IndexValue)];
}

// Starts at once when ModeSelected is set, storing the mode's index and name and saving them
// before the scene changes. Otherwise it only opens NewGamePanel and stores nothing.
void MainMenu::PlayBtn() {
    SaveData& save = SaveData::Instance();
    if (save.ModeSelected) {
        save.ModeIndexValue = PickedMode();
        save.Modes = names[size_t(save.ModeIndexValue)];
        SaveLoad::SaveProgress();
        engine::SceneManager::LoadScene(SceneName(Scenes::GamePlay));
    } else {
        SetShown(NewGamePanel, true);
    }
    engine::Log::Info("Mode Value : " + std::to_string(IndexValue));
}

// Stores the picked mode's name, marks a mode as selected and saves, then opens gameplay behind
// the cover.
void MainMenu::ResetValue() {
    SaveData& save = SaveData::Instance();
    save.Modes = names[size_t(PickedMode())];
    save.ModeSelected = true;
    SaveLoad::SaveProgress();
    SetShown(loadingpanel, true);
    const std::string gamePlay(SceneName(Scenes::GamePlay));
    // The instance is set in the cover's Awake, so it is null if no cover has woken or the last
    // one is gone. The game then opens without one.
    if (!FakeLoadingScript::instance) {
        engine::Log::Error("MainMenu: the fake loading screen was never shown in the scene, so it cannot open " +
                           gamePlay + "; opening it directly");
        engine::SceneManager::LoadScene(gamePlay);
        return;
    }
    // Only the name is handed over here; the cover itself loads the scene when its time is up.
    FakeLoadingScript::sceneNameToLoad = gamePlay;
    FakeLoadingScript::instance->gameObject().SetActive(true);
}

// The result can index names without a further check. An IndexValue of 7 is logged and becomes 2,
// and stays 2 for later calls.
int MainMenu::PickedMode() {
    if (IndexValue >= 0 && IndexValue < kModes) return IndexValue;
    engine::Log::Error("MainMenu: mode " + std::to_string(IndexValue) + " is not one of the " + std::to_string(kModes) +
                       " modes; playing \"Normal\"");
    IndexValue = 2;
    return IndexValue;
}

// Leaves the record as it is: the mode now in the drop-down is not stored on this path.
void MainMenu::ResumeGame() { engine::SceneManager::LoadScene(SceneName(NextScene)); }

void MainMenu::Dropdown_IndexChanged(int index) {
    // Stored unchecked: the two text updates skip an index out of range, and PickedMode corrects
    // it before it is saved.
    IndexValue = index;
    ModeDetailFunction();
    ShowSelectedMode();
}

void MainMenu::ModeDetailFunction() {
    if (IndexValue < 0 || IndexValue >= kModes || !ModeDetailText) return;
    ModeDetailText->text = kModeDetails[IndexValue];
}

// Changes only what is heard and shown; the callers that alter the setting write the record
// themselves. Exactly one of the two buttons is asked to show.
void MainMenu::ShowSound(bool on) {
    engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
    SetShown(SoundMuteButton, on);
    SetShown(SoundPlayButton, !on);
}

// Brings volume and buttons in line with the record, without saving.
void MainMenu::SoundFunction() { ShowSound(SaveData::Instance().SoundCheck); }

void MainMenu::SoundMuteFunction() {
    SaveData::Instance().SoundCheck = false;
    SaveLoad::SaveProgress();
    ShowSound(false);
}

void MainMenu::SoundPlayFunction() {
    SaveData::Instance().SoundCheck = true;
    SaveLoad::SaveProgress();
    ShowSound(true);
}

void MainMenu::OnClickExitBtn() { SetShown(ExitDialogue, true); }
void MainMenu::Exit() { engine::Application::Quit(); }

// The menu shows the wiped record at once: no game to resume, sound on.
void MainMenu::ResetSaveData() {
    // Deleting must come before reloading, or the old progress would be read back into memory. The
    // button and the sound are then set from the reloaded record.
    SaveLoad::DeleteProgress();
    SaveLoad::ReloadProgress();
    SetShown(ResumeButton, !SaveData::Instance().ModeSelected);
    SoundFunction();
}

// Makes the same request as the loading screens do when they are enabled.
void MainMenu::ShowAds() { frontend::RequestInterstitial(); }
void MainMenu::ShowRateUs() { frontend::OpenRateUs(); }
void MainMenu::MoreFunBtn() { frontend::OpenMoreFun(); }
void MainMenu::Privacy_() { frontend::OpenPrivacyPolicy(); }
// Two operation names lead to the same page, and both are registered below.
void MainMenu::PrivicyPolicy() { frontend::OpenPrivacyPolicy(); }

// IndexValue is not among the fields, so each menu starts from its default of 2.
void MainMenu::Reflect(engine::Fields& f) {
    f("SoundPlayButton", SoundPlayButton);
    f("SoundMuteButton", SoundMuteButton);
    f("NextScene", NextScene);
    f("HelpScreen", HelpScreen);
    f("ExitDialogue", ExitDialogue);
    f("NewGamePanel", NewGamePanel);
    f("ResumeButton", ResumeButton);
    f("dropDown", dropDown);
    f("SelectName", SelectName);
    f("ModeDetailText", ModeDetailText);
    f("loadingpanel", loadingpanel);
}

void MainMenu::RegisterOperations(engine::OperationRegistrar<MainMenu>& r) {
    r("PlayBtn", &MainMenu::PlayBtn);
    r("ResetValue", &MainMenu::ResetValue);
    r("ResumeGame", &MainMenu::ResumeGame);
    r("Dropdown_IndexChanged", &MainMenu::Dropdown_IndexChanged);
    r("ModeDetailFunction", &MainMenu::ModeDetailFunction);
    r("SoundFunction", &MainMenu::SoundFunction);
    r("SoundMuteFunction", &MainMenu::SoundMuteFunction);
    r("SoundPlayFunction", &MainMenu::SoundPlayFunction);
    r("OnClickExitBtn", &MainMenu::OnClickExitBtn);
    r("Exit", &MainMenu::Exit);
    r("ResetSaveData", &MainMenu::ResetSaveData);
    r("ShowAds", &MainMenu::ShowAds);
    r("ShowRateUs", &MainMenu::ShowRateUs);
    r("MoreFunBtn", &MainMenu::MoreFunBtn);
    r("Privacy_", &MainMenu::Privacy_);
    r("PrivicyPolicy", &MainMenu::PrivicyPolicy);
}

// The sound object follows this component's enabling and disabling, so hiding the panel also hides
// the sound object.
void SoundEnable::OnEnable() { SetShown(GameplaySound, true); }
void SoundEnable::OnDisable() { SetShown(GameplaySound, false); }
