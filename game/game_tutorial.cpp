/*
 * Walks the player through the Instruction panels one at a time. Start shows the first;
 * ShowInstruction takes down a finished step and starts ShowNextMsg, which after a pause shows the
 * following one or tells GameManager the objective is done. x is the number, from 1, of the step
 * that may be finished next, and nextMsg is true while a step is on show.
 */
#include "game/game_tutorial.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/flow_helpers.h"
#include "game/game_manager.h"

void GameTutorial::Start() {
    if (Instruction.empty()) {
        engine::Log::Error("GameTutorial on " + gameObject().path() +
                           " has no Instruction panels; the tutorial cannot be played");
        return;
    }
    ShowStep(0);
    ++x;
}

void GameTutorial::ShowInstruction(int count) {
    // A repeated press during the pause finds nextMsg false, and the control of another step fails
    // the match with x, so a step cannot be finished twice.
    if (!nextMsg || count != x) return;
    x = count + 1;
    engine::Time::SetTimeScale(1.0f);
    flow::SetShown(MsgPanel, false);
    SetPanelActive(count - 1, false);
    nextMsg = false;
    StartCoroutine(ShowNextMsg(count));
}

engine::Routine GameTutorial::ShowNextMsg(int finished) {
    co_await engine::WaitForSeconds{kStepPause};
    if (finished == int(Instruction.size())) {
        GameManager::Instance().TaskComplete();
        co_return;
    }
    // Steps count from 1 and panels from 0, so finished step 2 is passed on unchanged as index 2,
    // the third panel.
    ShowStep(finished);
}

void GameTutorial::ShowStep(int index) {
    flow::SetShown(MsgPanel, true);
    SetPanelActive(index, true);
    nextMsg = true;
}

void GameTutorial::SetPanelActive(int index, bool active) {
    if (index < 0 || index >= int(Instruction.size())) {
        engine::Log::Error("GameTutorial on " + gameObject().path() + ": step " + std::to_string(index + 1) +
                           " has no panel in Instruction (" + std::to_string(Instruction.size()) + " panels)");
        return;
    }
    flow::SetShown(Instruction[index], active);
}
