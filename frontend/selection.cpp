/*
 * Runs the two selection screens that lead into play, one for levels and one for characters. Both
 * start through the same helper, then open or close their entries by comparing the saved level
 * with what each entry needs. A choice marks the session in the save, puts its number in
 * GameManager and starts the SceneLoadBar routine; from then on the screen's Update copies the
 * load's progress to the slider every frame. Going back loads the previous scene directly, without
 * the bar.
 */
#include "frontend/selection.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frontend/front_scene.h"
#include "game/flow_helpers.h"
#include "game/game_manager.h"
#include "persistence/save_load.h"

using flow::SetShown;

namespace {
// The start both selection screens share: the bar empty and hidden.
void StartSelectionScene(engine::GameObject* loadingScreen, engine::Slider* bar) {
    frontend::StartFrontScene();
    if (bar) bar->SetValue(0.0f);
    SetShown(loadingScreen, false);
}

// Saved at once, so the mark is on record before the load of the next scene begins.
void MarkSessionChosen() {
    SaveData::Instance().SavedSessionStatus = 1;
    SaveLoad::SaveProgress();
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (button) button->interactable = interactable;
}
}  // namespace

// Does nothing until Load has stored an operation, so Update can call it from the first frame on.
// A progress of 0.45 shows as 0.45, while 0.9 already shows as 1.0.
void SceneLoadBar::Show(engine::Slider* bar) const {
    if (!async_ || !bar) return;
    bar->SetValue(async_->progress >= 0.9f ? 1.0f : async_->progress);
}

engine::Routine SceneLoadBar::Load(engine::GameObject* loadingScreen, Scenes next) {
    SetShown(loadingScreen, true);
    async_ = engine::SceneManager::LoadSceneAsync(SceneName(next));
    // The routine holds its own reference, so it keeps waiting on the load it began even if
    // another call replaces async_. A null operation ends the wait at once.
    auto load = async_;
    while (load && !load->isDone) co_await engine::NextFrame{};
}

// ---------------------------------------------------------------- levels

void LevelSelection::Start() {
    StartSelectionScene(LoadingScreen, FillBar);
    LevelsInit();
}

void LevelSelection::Update() {
    async.Show(FillBar);
    if (engine::Input::backPressed()) BackBtn();
}

void LevelSelection::LevelsInit() {
    // With Locked off the saved level is ignored. With it on, a saved level of 3 opens entries 0
    // to 2.
    const int unlocked = Locked ? SaveData::Instance().Level : PlayableLevels;
    for (int i = 0; i < int(LevelButtons.size()); ++i) {
        // The second bound counts when progress runs past the playable levels: at level 9 with 6
        // playable, entry 6 passes the first test and stays closed by the second.
        const bool open = i < unlocked && i < PlayableLevels;
        SetInteractable(LevelButtons[size_t(i)], open);
        // The list of notes may be shorter than the row of buttons.
        if (i < int(LockNotes.size())) SetShown(LockNotes[size_t(i)], !open);
    }
}

void LevelSelection::PlayLevel(int level) {
    GameManager::Instance().CurrentLevel = level;
    MarkSessionChosen();
    SetShown(LoadingScreen, true);
    StartCoroutine(async.Load(LoadingScreen, NextScene));
}

void LevelSelection::BackBtn() { engine::SceneManager::LoadScene(SceneName(PreviousScene)); }

void LevelSelection::Reflect(engine::Fields& f) {
    f("PreviousScene", PreviousScene);
    f("NextScene", NextScene);
    f("Locked", Locked);
    f("PlayableLevels", PlayableLevels);
    f("LoadingScreen", LoadingScreen);
    f("FillBar", FillBar);
    f("LevelButtons", LevelButtons);
    f("LockNotes", LockNotes);
}

// ---------------------------------------------------------------- characters

void Selection_Elements::Reflect(engine::Fields& f) {
    f("LoadingScreen", LoadingScreen);
    f("FillBar", FillBar);
    f("Speed_Bar", Speed_Bar);
    f("Handling_Bar", Handling_Bar);
    f("Acceleration_Bar", Acceleration_Bar);
    f("InfoText", InfoText);
    f("PlayBtn", PlayBtn);
    f("NextBtn", NextBtn);
    f("PrevBtn", PrevBtn);
}

void PlayerAttributes::Reflect(engine::Fields& f) {
    f("Name", Name);
    f("Info", Info);
    f("PlayerObject", PlayerObject);
    f("Speed", Speed, {0, 100});
    f("Handling", Handling, {0, 100});
    f("Acceleration", Acceleration, {0, 100});
    f("Locked", Locked);
    f("LevelRequired", LevelRequired);
}

void PlayerSelection::Start() {
    StartSelectionScene(Selection_UI.LoadingScreen, Selection_UI.FillBar);
    GetPlayerInfo();
}

// The back key leads back here too, as the back button does.
void PlayerSelection::Update() {
    async.Show(Selection_UI.FillBar);
    if (engine::Input::backPressed()) BackBtn();
}

void PlayerSelection::GetPlayerInfo() {
    if (Players.empty()) {
        engine::Log::Error("No Players have been assigned in the inspector !");
        return;
    }
    // Previous and Next step without a check and rely on this clamp: Next on the last of 4
    // characters makes 4, which comes back to 3. The empty list must have returned before, since
    // std::clamp needs its upper bound not to be below the lower one.
    current = std::clamp(current, 0, int(Players.size()) - 1);
    for (int i = 0; i < int(Players.size()); ++i) SetShown(Players[size_t(i)].PlayerObject, i == current);
    PlayerAttributes& shown = Players[size_t(current)];
    auto rate = [](engine::Image* bar, int rating) {
        // The cast comes before the division, as whole numbers would turn a rating of 65 into 0
        // instead of 0.65.
        if (bar) bar->setFillAmount(float(rating) / 100.0f);
    };
    const Selection_Elements& ui = Selection_UI;
    rate(ui.Speed_Bar, shown.Speed);
    rate(ui.Handling_Bar, shown.Handling);
    rate(ui.Acceleration_Bar, shown.Acceleration);
    // Written through the reference into the list, over whatever Locked held before. A saved level
    // equal to LevelRequired is enough to open the character.
    shown.Locked = SaveData::Instance().Level < shown.LevelRequired;
    if (ui.InfoText) ui.InfoText->text = shown.Locked ? shown.Info : "";
    SetInteractable(ui.PlayBtn, !shown.Locked);
    SetShown(ui.PrevBtn, current > 0);
    SetShown(ui.NextBtn, current < int(Players.size()) - 1);
}

void PlayerSelection::Previous() {
    --current;
    GetPlayerInfo();
}

void PlayerSelection::Next() {
    ++current;
    GetPlayerInfo();
}

void PlayerSelection::PlayLevel() {
    MarkSessionChosen();
    // The index counts from 0 and CurrentPlayer from 1: the third character, index 2, is stored as
    // 3.
    GameManager::Instance().CurrentPlayer = current + 1;
    StartCoroutine(async.Load(Selection_UI.LoadingScreen, NextScene));
}

void PlayerSelection::BackBtn() { engine::SceneManager::LoadScene(SceneName(PreviousScene)); }

void PlayerSelection::Reflect(engine::Fields& f) {
    f("PreviousScene", PreviousScene);
    f("NextScene", NextScene);
    f("Selection_UI", Selection_UI);
    f("Players", Players);
}
