#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "interaction/door_states.h"

// A swinging house door. It only plays its animations; the interaction
// controller decides when and keeps the state.
class DoorController : public engine::Component {
    HF_COMPONENT(DoorController)
public:
    DoorStates state = DoorStates::Closed;
    std::vector<std::int32_t> canOpenOnLevels;

    void RotateDoorLeft();  // the only opening that asks for the door sound
    void RotateDoorRight();
    void RotateDoorCloseLeft();
    void RotateDoorCloseRight();

    void Reflect(engine::Fields& f) override {
        f("state", state);
        f("canOpenOnLevels", canOpenOnLevels);
    }
    static void RegisterOperations(engine::OperationRegistrar<DoorController>& r) {
        r("RotateDoorLeft", &DoorController::RotateDoorLeft);
        r("RotateDoorRight", &DoorController::RotateDoorRight);
        r("RotateDoorCloseLeft", &DoorController::RotateDoorCloseLeft);
        r("RotateDoorCloseRight", &DoorController::RotateDoorCloseRight);
    }

private:
    // Plays the animation and the door's creak.
    void Swing(std::string_view trigger);
};
