/*
 * Restores normal speed and sound on every call, then reads the progress record only if
 * GameManager's Initialized flag is not yet set.
 */
#include "frontend/front_scene.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "game/game_manager.h"
#include "persistence/save_load.h"

namespace frontend {

bool StartFrontScene() {
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetPause(false);
    GameManager& game = GameManager::Instance();
    if (game.Initialized) return false;
    SaveLoad::ReloadProgress();
    game.Initialized = true;
    return true;
}

}  // namespace frontend
