#include "game/cut_scen_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "frontend/main_menu_flags.h"
#include "game/flow_helpers.h"

void CutScenManager::Start() {
    if (MainMenu::CutSceneShowed) {
        Hide_GameData();
        Hide_CuteData();
        return;
    }
    StartCoroutine(PlayCutScene());
    MainMenu::CutSceneShowed = true;
}

void CutScenManager::Hide_GameData() {
    for (auto* object : GameData_all) flow::SetShown(object, true);
}

void CutScenManager::Hide_CuteData() { flow::SetShown(CutScenData, false); }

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
