#include "threats/game_timer.h"

#include "game/game_manager.h"
#include "persistence/save_load.h"

void Timer::Start() {
    SaveLoad::ReloadProgress();
    FindFilm();
    StartFrom(SaveData::Instance().GameTime);
}

void Timer::Update() {
    if (HeldByFilm()) return;
    if (Counting())
        CountFrame("Game Time : ");
    else
        GameManager::Instance().GameLoose(0);  // the game state acts on the first call only
}

void Timer::SaveDate() {
    SaveData::Instance().GameTime = timeCount;
    SaveLoad::SaveProgress();
}
