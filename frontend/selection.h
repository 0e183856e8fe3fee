#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "game/scenes.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

// The loading bar of a selection screen, which follows the real load of the
// next scene: full from 0.9 on, where the engine holds a load until it opens.
class SceneLoadBar {
public:
    // The loading routine: shows the loading screen, begins the load and
    // waits for it; the engine opens the scene when it is done.
    engine::Routine Load(engine::GameObject* loadingScreen, Scenes next);
    void Show(engine::Slider* bar) const;

private:
    std::shared_ptr<engine::AsyncOperation> async_;
};

// The row of level buttons: only the unlocked ones can be pressed; the
// chosen level loads the next scene behind a loading bar.
class LevelSelection : public engine::Component {
    HF_COMPONENT(LevelSelection)
public:
    Scenes PreviousScene = Scenes::MainMenu;
    Scenes NextScene = Scenes::PlayerSelection;
    bool Locked = true;
    int PlayableLevels = 6;
    engine::GameObject* LoadingScreen = nullptr;
    engine::Slider* FillBar = nullptr;
    std::vector<engine::Button*> LevelButtons;   // entry i is level i + 1
    std::vector<engine::GameObject*> LockNotes;  // entry i says how level i + 1 opens; shown while it is locked

    void Start() override;
    void Update() override;
    void LevelsInit();
    void PlayLevel(int level);
    void BackBtn();

    void Reflect(engine::Fields& f) override;
    static void RegisterOperations(engine::OperationRegistrar<LevelSelection>& r) {
        r("PlayLevel", &LevelSelection::PlayLevel);
        r("BackBtn", &LevelSelection::BackBtn);
    }

private:
    SceneLoadBar async;
};

// The selection screen's controls.
struct Selection_Elements {
    engine::GameObject* LoadingScreen = nullptr;
    engine::Slider* FillBar = nullptr;
    engine::Image* Speed_Bar = nullptr;
    engine::Image* Handling_Bar = nullptr;
    engine::Image* Acceleration_Bar = nullptr;
    engine::Text* InfoText = nullptr;
    engine::Button* PlayBtn = nullptr;
    engine::GameObject* NextBtn = nullptr;
    engine::GameObject* PrevBtn = nullptr;
    void Reflect(engine::Fields& f);
};

// One selectable character.
struct PlayerAttributes {
    std::string Name;
    std::string Info;  // shown while the character is locked
    engine::GameObject* PlayerObject = nullptr;
    int Speed = 0, Handling = 0, Acceleration = 0;  // out of 100
    bool Locked = false;
    int LevelRequired = 1;  // the progress level from which it can be chosen
    void Reflect(engine::Fields& f);
};

// Pages through the characters, shows their ratings, refuses locked ones,
// and loads the next scene with the chosen one.
class PlayerSelection : public engine::Component {
    HF_COMPONENT(PlayerSelection)
public:
    Scenes PreviousScene = Scenes::LevelSelection;
    Scenes NextScene = Scenes::GamePlay;
    Selection_Elements Selection_UI;
    std::vector<PlayerAttributes> Players;

    void Start() override;
    void Update() override;
    void GetPlayerInfo();
    void Previous();
    void Next();
    void PlayLevel();
    void BackBtn();
    int shown() const { return current; }

    void Reflect(engine::Fields& f) override;
    static void RegisterOperations(engine::OperationRegistrar<PlayerSelection>& r) {
        r("Previous", &PlayerSelection::Previous);
        r("Next", &PlayerSelection::Next);
        r("PlayLevel", &PlayerSelection::PlayLevel);
        r("BackBtn", &PlayerSelection::BackBtn);
    }

private:
    int current = 0;
    SceneLoadBar async;
};
