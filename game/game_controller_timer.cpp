// Level timer, pause, retry and hints.
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/flow_helpers.h"
#include "game/game_controller.h"
#include "game/game_manager.h"
#include "game/house_clocks.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"

namespace {

// The what argument only names the label in the error line; the text is left unset if the object
// is null or has no Text.
void SetLabel(engine::GameObject* object, const std::string& text, const char* what) {
    auto* label = object ? object->GetComponent<engine::Text>() : nullptr;
    if (!label) {
        engine::Log::Error(std::string("GameController: the hint panel's ") + what + " has no Text label");
        return;
    }
    label->text = text;
}

}  // namespace

// Each call spends one second, so the rate of the calls sets the speed of the clock. A LevelTime
// of 125 is shown as 2 minutes and 5 seconds. Time is spent only while the level is neither lost
// nor out of objectives, so a decided level keeps its remaining time.
void GameController::GameTimer() {
    if (TimerPaused) return;
    // Held, the clock shows its time without spending it.
    const bool counting = !ClocksHeld();
    auto& state = GameManager::Instance();
    if (counting && LevelTime >= 0 && !state.lost() && state.Objectives >= 1) LevelTime -= 1;
    const int t = int(LevelTime);
    minutes = t / 60;
    seconds = t % 60;
    time = flow::ClockText(minutes, seconds);
    if (Game_Elements.Timer_txt) Game_Elements.Timer_txt->text = time;
    // A held clock must not turn red, sound the countdown or lose the level, so only the label is
    // refreshed.
    if (!counting) return;
    // Covers 15 down to 1; at 0 the code falls through to the loss below.
    if (LevelTime > 0 && LevelTime <= 15) {
        if (Game_Elements.Timer_txt) Game_Elements.Timer_txt->color = engine::Color::Red();
        flow::SetShown(SFX_Elements.CountDown, state.Objectives > 0);
        return;
    }
    // The exact comparison relies on LevelTime starting as a whole number, from which steps of 1
    // land on 0.
    if (LevelTime == 0 && !state.lost() && state.Objectives >= 1) {
        flow::SetShown(SFX_Elements.CountDown, false);
        // Comes back into this controller through OnLevelCheck and ends in LoseSequence with
        // reason 0.
        state.GameLoose(0);
    }
}

// Sound and game time are stopped separately, and ResumeGame has to restore both.
void GameController::PauseGame() {
    engine::AudioListener::SetPause(true);
    engine::Time::SetTimeScale(0.0f);
    flow::SetRequired(Game_Elements.PauseMenu, "Game_Elements.PauseMenu", true);
}

// Also closes the help screen and exit dialogue, so neither stays open over the running game.
void GameController::ResumeGame() {
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetPause(false);
    flow::SetShown(Game_Elements.HelpScreen, false);
    flow::SetShown(Game_Elements.GameExit, false);
    flow::SetRequired(Game_Elements.PauseMenu, "Game_Elements.PauseMenu", false);
}

void GameController::ShowHelpScreen() { flow::SetRequired(Game_Elements.HelpScreen, "Game_Elements.HelpScreen", true); }
void GameController::HideHelpScreen() {
    flow::SetRequired(Game_Elements.HelpScreen, "Game_Elements.HelpScreen", false);
}
void GameController::ShowGameExit() { flow::SetRequired(Game_Elements.GameExit, "Game_Elements.GameExit", true); }
void GameController::HideGameExit() { flow::SetRequired(Game_Elements.GameExit, "Game_Elements.GameExit", false); }

// CurrentLevel counts from 1 and HouseTime from 0: level 3 checks index 2, then passes 3 to
// Restart. A level outside the range is logged and the scene still reloads.
void GameController::RetryLevel() {
    auto& record = SaveData::Instance();
    const int house = GameManager::Instance().CurrentLevel - 1;
    if (house >= 0 && house < int(record.HouseTime.size())) {
        HouseClocks::Restart(record, house + 1);
        // Saved before the reload, so the restarted clock is in the stored progress when the scene
        // begins again.
        SaveLoad::SaveProgress();
    } else {
        engine::Log::Error("GameController: level " + std::to_string(house + 1) +
                           " has no house time to restore; retrying without it");
    }
    flow::SetShown(Game_Elements.LoadingScreen, true);
    engine::Engine::current().ReloadActiveScene();
}

// A missing cover does not hold the clocks, nor does one whose parent is inactive, since the whole
// hierarchy is asked. A new full-screen cover has to be added here, or GameTimer will run behind
// it.
bool GameController::ClocksHeld() const {
    const auto shown = [](const engine::GameObject* cover) { return cover && cover->activeInHierarchy(); };
    return shown(HouseCompletePanel) || shown(LoadingPanel) || shown(Game_Elements.LoadingScreen) ||
           shown(Game_Elements.FinalComplete) || shown(ClosingFilm) || shown(CreditsRoll);
}

void GameController::MainMenu() {
    flow::SetShown(Game_Elements.LoadingScreen, true);
    engine::SceneManager::LoadScene(SceneName(PreviousScene));
}

// The checks come before anything is hidden or shown, so a refused hint leaves its button in
// place.
void GameController::ShowHint() {
    // Its clock is game time: over a paused or frozen panel it would never close.
    if (engine::TopModal(engine::Engine::current())) return;
    if (!mainHint || mainHint->childCount() < 2 || mainHint->GetChild(1)->childCount() < 1) {
        engine::Log::Error(
            "GameController: mainHint needs a title label on child 0 and an objective label on child "
            "0 of child 1");
        return;
    }
    const int level = GameManager::Instance().CurrentLevel;
    if (level < 1 || level > int(Levels.size())) {
        engine::Log::Error("GameController: level " + std::to_string(level) + " has no level record to hint from");
        return;
    }
    const Level_Data& data = Levels[level - 1];
    // The button stays hidden until HintFadeOut brings it back, so it cannot start a second hint
    // meanwhile.
    flow::SetShown(mainHintButton, false);
    SetLabel(mainHint->GetChild(0), data.MainLevelInstruction, "title (child 0)");
    // The objective on screen is the one shown last.
    const int objective = FinishCount - 1;
    // FinishCount is already one ahead: after the first objective is shown it is 1, which gives
    // index 0. At 0 nothing has been shown, and the line is blanked.
    if (objective >= 0 && objective < int(data.Objectives.size())) {
        SetLabel(mainHint->GetChild(1)->GetChild(0), data.Objectives[objective].Instruction, "objective line");
    } else {
        engine::Log::Error("GameController: level " + std::to_string(level) + " has no objective on screen (index " +
                           std::to_string(objective) + "); the hint shows the level's instruction only");
        SetLabel(mainHint->GetChild(1)->GetChild(0), "", "objective line");
    }
    mainHint->SetActive(true);
    if (auto* animator = mainHint->GetComponent<engine::Animator>())
        animator->SetTrigger("In");
    else
        engine::Log::Error("GameController: mainHint has no Animator for \"In\"");
    coHint = StartCoroutine(HintFadeOut());
}

// The hint stays for 12.7 seconds of game time in all, then gives way to its button.
engine::Routine GameController::HintFadeOut() {
    co_await engine::WaitForSeconds{10.0f};
    co_await engine::WaitForSeconds{2.7f};
    flow::SetShown(mainHintButton, true);
    flow::SetShown(mainHint, false);
    // Must stay last, because it stops the very routine it runs in. coHint is set by then, as the
    // waits suspend the routine long before this line.
    StopCoroutine(coHint);
}
