#pragma once
#include "threats/countdown.h"

// The game-wide time budget: counted down like a house's time and kept in the
// progress record, but one for the whole game, and using it up loses the game.
class Timer : public Countdown {
    HF_COMPONENT(Timer)
public:
    // The game-over reason of a spent budget, told apart from a house's.
    static constexpr int kNightIsOver = 2;

    void Start() override;
    void Update() override;
    void FixedUpdate() override { SaveDate(); }
    void Reflect(engine::Fields& f) override { ReflectLabels(f); }

    // Stores the remaining budget.
    void SaveDate();
    float CheckDate() { return SecondsSinceStoredDate("LastSavedGameDate"); }

    static void RegisterOperations(engine::OperationRegistrar<Timer>& r) { r("SaveDate", &Timer::SaveDate); }
};
