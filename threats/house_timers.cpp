/*
 * Counts down the current house's time and keeps it in the progress record. When it is spent,
 * Update raises onTimeOver; the spawner runs its sequence and answers with onEnemiesFinished,
 * which GameLoose passes on to the game state. RewardExtraTime then refills the count and arms the
 * expiry again, while DontRewardExtraTime loses the level.
 */
#include "threats/house_timers.h"

#include <string>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "game/game_controller.h"
#include "game/game_manager.h"
#include "persistence/save_load.h"
#include "threats/spawn_death.h"

void HouseTime::Reflect(engine::Fields& f) {
    f("hours", hours);
    f("minutes", minutes);
}

void HouseTimers::Start() {
    SaveLoad::ReloadProgress();
    FindCutScene();
    StartHouse();
}

void HouseTimers::StartHouse() {
    countedLevel_ = GameManager::Instance().CurrentLevel;
    EnterHouse();
    if (const float* stored = StoredTime()) StartFrom(*stored);
}

void HouseTimers::Update() {
    // A won house leads into the next one in the same scene: its own time,
    // not what was left of the last.
    if (GameManager::Instance().CurrentLevel != countedLevel_) {
        // Above 0, as at the first start, so that Counting holds before the new house's first
        // frame.
        seconds = minutes = hour = 0.1f;
        TimeOverOneTime = true;
        StartHouse();
    }
    if (!StoredTime() || Held()) return;
    if (Counting()) {
        CountFrame("House Time : ");
    } else if (TimeOverOneTime && onTimeOver.subscriberCount() > 0) {
        // Cleared before the raise, so a subscriber that grants extra time during the call can set
        // it again.
        TimeOverOneTime = false;
        onTimeOver.Raise();
    }
}

float* HouseTimers::StoredTime() {
    auto& times = SaveData::Instance().HouseTime;
    // Levels count from 1, the list from 0: level 3 is times[2]. Going by countedLevel_ keeps a
    // save made between a win and the next Update in the house that was counted.
    if (countedLevel_ >= 1 && countedLevel_ <= int(times.size())) return &times[size_t(countedLevel_ - 1)];
    noHouse_.Report("HouseTimers: level " + std::to_string(countedLevel_) + " has no stored house time (houses 1 to " +
                    std::to_string(times.size()) + "); its countdown does not run");
    return nullptr;
}

void HouseTimers::SaveDate() {
    float* stored = StoredTime();
    if (!stored) return;
    *stored = timeCount;
    SaveLoad::SaveProgress();
}

void HouseTimers::OnEnable() { SpawnDeath::onEnemiesFinished.Subscribe(this, &HouseTimers::GameLoose); }

void HouseTimers::OnDisable() { SpawnDeath::onEnemiesFinished.Unsubscribe(this, &HouseTimers::GameLoose); }

void HouseTimers::GameLoose() { GameManager::Instance().BeforeGameLoosePanel(); }

void HouseTimers::RewardExtraTime() {
    // A rewarded video may end after the game was lost some other way.
    if (GameManager::Instance().lost()) {
        engine::Log::Warning("HouseTimers: the game is lost; no extra time is granted");
        return;
    }
    timeCount = SaveData::Instance().ExtraTime;
    // Counting reads the display fields, not timeCount; left at 0 they would keep CountFrame from
    // running.
    Derive(false);
    engine::Log::Info("Rwardextratime is being called :D ");
    if (GameController::instance && GameController::instance->Game_Elements.BeforeLevelFailed)
        GameController::instance->Game_Elements.BeforeLevelFailed->SetActive(false);
    else
        engine::Log::Error("HouseTimers: no gameplay controller with a BeforeLevelFailed panel to hide");
    if (OnAfterRewardTime.subscriberCount() > 0) OnAfterRewardTime.Raise();
    // Without this the extra time would run out and raise nothing.
    TimeOverOneTime = true;
}

void HouseTimers::DontRewardExtraTime() { GameManager::Instance().GameLoose(1); }

void HouseTimers::Reflect(engine::Fields& f) {
    ReflectLabels(f);
    f("house", house);
}
