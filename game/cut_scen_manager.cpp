/*
 * Times the opening cutscene and hands the scene over to play. Awake settles from a static flag
 * whether it will run; Start then either waits it out in a coroutine or goes straight to the same
 * closing steps, which end in EndCutScene.
 */
#include "game/cut_scen_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/flow_helpers.h"

// Before any Start, so that the level knows at its start that it waits.
void CutScenManager::Awake() { playing_ = !CutSceneShowed; }

void CutScenManager::Start() {
    if (CutSceneShowed) {
        Hide_GameData();
        Hide_CuteData();
        return;
    }
    StartCoroutine(PlayCutScene());
    CutSceneShowed = true;
}

void CutScenManager::Hide_GameData() {
    for (auto* object : GameData_all) flow::SetShown(object, true);
}

void CutScenManager::Hide_CuteData() {
    flow::SetShown(CutScenData, false);
    EndCutScene();
}

void CutScenManager::EndCutScene() {
    // Already false when Start skips the cutscene, and false again after an early Hide_CuteData,
    // so the coroutine's later call raises nothing twice.
    if (!playing_) return;
    playing_ = false;
    onCutSceneEnded.Raise();
}

void CutScenManager::Show_GameData() {
    for (auto* object : GameData_all) {
        engine::Log::Info("calling");
        flow::SetShown(object, true);
    }
}

engine::Routine CutScenManager::PlayCutScene() {
    co_await engine::WaitForSeconds{kCutSceneLength};
    Hide_GameData();
    Hide_CuteData();
}
