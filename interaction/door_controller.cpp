#include "interaction/door_controller.h"

#include "interaction/interact.h"
#include "interaction/scene_refs.h"

void DoorController::RotateDoorLeft() {
    interaction::FireTrigger(*this, "RotateDoorLeft");
    Interact::DoorSoundEnable = true;
}

void DoorController::RotateDoorRight() { interaction::FireTrigger(*this, "RotateDoorRight"); }

void DoorController::RotateDoorCloseLeft() { interaction::FireTrigger(*this, "RotateDoorLeftClose"); }

void DoorController::RotateDoorCloseRight() { interaction::FireTrigger(*this, "RotateDoorRightClose"); }
