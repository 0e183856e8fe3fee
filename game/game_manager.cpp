/*
 * Keeps the state of the level in play and passes each change to the gameplay controller, which
 * decides what follows. State is updated before the controller is called, because OnLevelCheck
 * reads it back. Without a controller the change stays and an error is logged.
 */
#include "game/game_manager.h"

#include "engine/core/log.h"
#include "game/game_controller.h"

GameManager& GameManager::Instance() {
    static GameManager instance;
    return instance;
}

// Assigns over the one instance, so references to it stay valid.
void GameManager::Reset() { Instance() = GameManager(); }

namespace {
// The reports come only from the gameplay scene; elsewhere there is no one to tell.
GameController* Controller(const char* report) {
    if (!GameController::instance)
        engine::Log::Error(std::string("GameManager.") + report + " called without a gameplay controller !");
    return GameController::instance;
}
}  // namespace

void GameManager::TaskComplete() {
    // Stops at 0, but the controller is told even then.
    if (Objectives - 1 >= 0) --Objectives;
    if (auto* controller = Controller("TaskComplete")) controller->OnLevelCheck(0);
}

void GameManager::GameLoose(int reasonIndex) {
    if (lost()) {
        // A spent clock keeps asking every frame.
        if (!repeatReported_) engine::Log::Warning("Game loose being called multiple times !");
        repeatReported_ = true;
        return;
    }
    // Set before the report, or OnLevelCheck would not see a loss.
    GameStatus = kLost;
    repeatReported_ = false;
    if (auto* controller = Controller("GameLoose")) controller->OnLevelCheck(reasonIndex);
}

void GameManager::BeforeGameLoosePanel() {
    if (auto* controller = Controller("BeforeGameLoosePanel")) controller->BeforeGameLoose();
}

void GameManager::PauseTimer() {
    if (auto* controller = Controller("PauseTimer")) controller->TimerPaused = true;
}
