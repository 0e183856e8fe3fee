#pragma once
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "interaction/door_states.h"

// A cabinet door: alternates from its editor state; a locked one stays put.
class OpenCloseController : public engine::Component {
    HF_COMPONENT(OpenCloseController)
public:
    ObjectStates state = ObjectStates::Opened;

    void Execute();

    void Reflect(engine::Fields& f) override { f("state", state); }
    static void RegisterOperations(engine::OperationRegistrar<OpenCloseController>& r) {
        r("Execute", &OpenCloseController::Execute);
    }
};
