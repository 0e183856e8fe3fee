#pragma once
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "interaction/door_states.h"

// A drawer or lid: starts shut whatever the editor says, then alternates.
class OpenableController : public engine::Component {
    HF_COMPONENT(OpenableController)
public:
    OpenableStates state = OpenableStates::Closed;

    void Start() override { state = OpenableStates::Closed; }
    void Execute();

    void Reflect(engine::Fields& f) override { f("state", state); }
    static void RegisterOperations(engine::OperationRegistrar<OpenableController>& r) {
        r("Execute", &OpenableController::Execute);
    }
};
