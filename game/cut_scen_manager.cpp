#include "game/cut_scen_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "frontend/main_menu_flags.h"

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
    for (auto* object : GameData_all)
        if (object) object->SetActive(true);
}

void CutScenManager::Hide_CuteData() {
    if (CutScenData) CutScenData->SetActive(false);
}

void CutScenManager::Show_GameData() {
    for (auto* object : GameData_all) {
        engine::Log::Info("calling");
        if (object) object->SetActive(true);
    }
}

engine::Routine CutScenManager::PlayCutScene() {
    co_await engine::WaitForSeconds{kCutSceneLength};
    Hide_GameData();
    Hide_CuteData();
}
