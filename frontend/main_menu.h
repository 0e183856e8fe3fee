#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/cut_scen_manager.h"
#include "game/scenes.h"

namespace engine {
class Dropdown;
class Text;
}  // namespace engine

// The main menu: the mode chooser, new game and resume, the sound switch,
// the progress wipe, the exit dialogue and the outreach links. Everything it
// remembers lives in the progress record.
class MainMenu : public engine::Component {
    HF_COMPONENT(MainMenu)
public:
    static inline MainMenu* instance = nullptr;
    // The menu's name for the cutscene manager's once-per-run flag.
    static inline bool& CutSceneShowed = CutScenManager::CutSceneShowed;

    engine::GameObject* SoundPlayButton = nullptr;  // shown while the sound is off
    engine::GameObject* SoundMuteButton = nullptr;  // shown while the sound is on
    Scenes NextScene = Scenes::LevelSelection;      // where Resume leads
    engine::GameObject* HelpScreen = nullptr;
    engine::GameObject* ExitDialogue = nullptr;
    engine::GameObject* NewGamePanel = nullptr;
    engine::GameObject* ResumeButton = nullptr;
    engine::Dropdown* dropDown = nullptr;
    engine::Text* SelectName = nullptr;
    engine::Text* ModeDetailText = nullptr;
    engine::GameObject* loadingpanel = nullptr;
    const std::vector<std::string> names{"Practice", "Easy", "Normal", "Hard"};

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PlayBtn();
    void ResetValue();
    void ResumeGame();
    void Dropdown_IndexChanged(int index);
    void ModeDetailFunction();
    void SoundFunction();
    void SoundMuteFunction();
    void SoundPlayFunction();
    void OnClickExitBtn();
    void Exit();
    void ResetSaveData();
    void ShowAds();
    void ShowRateUs();
    void MoreFunBtn();
    void Privacy_();
    void PrivicyPolicy();

    void Reflect(engine::Fields& f) override;
    static void RegisterOperations(engine::OperationRegistrar<MainMenu>& r);

private:
    void ShowSound(bool on);
    void ShowSelectedMode();
    // IndexValue, brought back to "Normal" (logged) when it names no mode.
    int PickedMode();
    int IndexValue = 2;
};

// Ties a sound object to a panel: it plays while the panel shows.
class SoundEnable : public engine::Component {
    HF_COMPONENT(SoundEnable)
public:
    engine::GameObject* GameplaySound = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(engine::Fields& f) override { f("GameplaySound", GameplaySound); }
};
