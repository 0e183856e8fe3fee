/*
 * Counts the whole game's time down from the progress record and reports the loss once it is
 * spent.
 */
#include "threats/game_timer.h"

#include "game/game_manager.h"
#include "persistence/save_load.h"

void Timer::Start() {
    SaveLoad::ReloadProgress();
    FindCutScene();
    // EnterHouse may begin the record's clocks again, so GameTime is read after it.
    EnterHouse();
    StartFrom(SaveData::Instance().GameTime);
}

void Timer::Update() {
    if (Held()) return;
    if (Counting())
        CountFrame("Game Time : ");
    else
        GameManager::Instance().GameLoose(kNightIsOver);  // the game state acts on the first call only
}

void Timer::SaveDate() {
    SaveData::Instance().GameTime = timeCount;
    SaveLoad::SaveProgress();
}
