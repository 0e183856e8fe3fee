#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "threats/countdown.h"

// An authored note of a house's time; nothing reads it.
struct HouseTime {
    float hours = 0.0f;
    float minutes = 0.0f;
    void Reflect(engine::Fields& f);
};

// The current house's countdown. It continues across restarts through the
// progress record, raises onTimeOver once when the time is used up, and
// offers the player extra time or the loss from the before-level-failed panel.
class HouseTimers : public Countdown {
    HF_COMPONENT(HouseTimers)
public:
    // Class-wide: raised when a house's time runs out; the enemies answer.
    static inline engine::Event<> onTimeOver;
    // Class-wide: raised when extra time is granted; the enemies go.
    static inline engine::Event<> OnAfterRewardTime;

    // The expiry may still be raised; set again by extra time.
    bool TimeOverOneTime = true;
    std::vector<HouseTime> house;

    void Start() override;
    void Update() override;
    void FixedUpdate() override { SaveDate(); }
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(engine::Fields& f) override;

    // Stores the remaining time of the current house.
    void SaveDate();
    // Bound to the before-level-failed panel: the countdown restarts from the
    // record's extra time and the enemies are removed.
    void RewardExtraTime();
    // Bound to the same panel: the level is lost.
    void DontRewardExtraTime();
    float CheckDate() { return SecondsSinceStoredDate("LastSavedHouseDate"); }

    static void RegisterOperations(engine::OperationRegistrar<HouseTimers>& r) {
        r("SaveDate", &HouseTimers::SaveDate);
        r("RewardExtraTime", &HouseTimers::RewardExtraTime);
        r("DontRewardExtraTime", &HouseTimers::DontRewardExtraTime);
    }

private:
    // The enemies have finished: the panel before the failed screen.
    void GameLoose();
    // Takes the countdown of the house now being played.
    void StartHouse();
    // The current house's entry of the record's house times; none, and an
    // error line once per level, for a level the record has no house for.
    float* StoredTime();

    // The house the countdown belongs to; 0 while none has been taken.
    int countedLevel_ = 0;
    engine::Log::ErrorOnce noHouse_;
};
