/*
 * Turns a door by firing one animation trigger and then its creak. None of these methods reads or
 * writes the door's state, so the caller must check and update it.
 */
#include "interaction/door_controller.h"

#include "interaction/creak.h"
#include "interaction/interact.h"
#include "interaction/scene_refs.h"

void DoorController::Swing(std::string_view trigger) {
    interaction::FireTrigger(*this, trigger);
    Creak::Of(*this);
}

void DoorController::RotateDoorLeft() {
    Swing("RotateDoorLeft");
    Interact::DoorSoundEnable = true;
}

void DoorController::RotateDoorRight() { Swing("RotateDoorRight"); }

void DoorController::RotateDoorCloseLeft() { Swing("RotateDoorLeftClose"); }

void DoorController::RotateDoorCloseRight() { Swing("RotateDoorRightClose"); }
