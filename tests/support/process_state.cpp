/*
 * Overwrites, one after another, the static state of the engine, the game and the test probe.
 */
#include "tests/support/process_state.h"

#include "engine/core/application.h"
#include "engine/core/preferences.h"
#include "engine/core/random.h"
#include "game/cut_scen_manager.h"
#include "game/game_manager.h"
#include "interaction/interact.h"
#include "persistence/save_data.h"
#include "tests/support/probe.h"

namespace testing_support {

void ResetProcessState() {
    engine::Application::ClearQuit();
    engine::PlayerPrefs::Reload();
    // A fixed seed gives each test the same random sequence, whichever tests ran before it.
    engine::Random::Seed(1234);
    Probe::Journal().clear();
    GameManager::Reset();
    SaveData::SetInstance(SaveData());
    CutScenManager::CutSceneShowed = false;
    Interact::DoorSoundEnable = false;
}

}  // namespace testing_support
