#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

// A chain of instruction panels the player works through step by step;
// finishing the last step completes the current objective.
class GameTutorial : public engine::Component {
    HF_COMPONENT(GameTutorial)
public:
    std::vector<engine::GameObject*> Instruction;
    engine::GameObject* MsgPanel = nullptr;
    bool nextMsg = false;
    int x = 0;

    static constexpr float kStepPause = 3.0f;

    void Start() override;
    // Bound to the control that finishes step `count` (counted from 1).
    void ShowInstruction(int count);

    void Reflect(engine::Fields& f) override {
        f("Instruction", Instruction);
        f("MsgPanel", MsgPanel);
        f("nextMsg", nextMsg);
        f("x", x);
    }
    static void RegisterOperations(engine::OperationRegistrar<GameTutorial>& r) {
        r("ShowInstruction", &GameTutorial::ShowInstruction);
    }

    // Brings up the step after step `x` three seconds later, or completes the
    // current objective when `x` was the last.
    engine::Routine ShowNextMsg(int x);

private:
    // The message panel with the panel of step `index` (counted from 0).
    void ShowStep(int index);
    void SetPanelActive(int index, bool active);
};
