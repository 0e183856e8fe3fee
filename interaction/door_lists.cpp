/*
 * Locks and unlocks doors picked by index from a list. Both operations go through one lookup that
 * logs a bad index or an empty entry and returns null, on which they leave without touching a
 * door.
 */
#include "interaction/door_lists.h"

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "interaction/door_controller.h"

namespace {
DoorController* DoorAt(const std::vector<DoorController*>& houseDoor, int index, std::string_view operation) {
    const std::string where = std::string(operation) + ": door index " + std::to_string(index);
    // In a list of 2 doors, indexes 0 and 1 pass while -1 and 2 are reported.
    if (index < 0 || index >= int(houseDoor.size())) {
        engine::Log::Error(where + " is outside the door list of " + std::to_string(houseDoor.size()) + " doors");
        return nullptr;
    }
    if (!houseDoor[index]) {
        engine::Log::Error(where + " has not been assigned in the inspector !");
        return nullptr;
    }
    return houseDoor[index];
}
}  // namespace

void LockDoor(const std::vector<DoorController*>& houseDoor, int index) {
    DoorController* door = DoorAt(houseDoor, index, "LockDoor");
    if (!door) return;
    if (door->state == DoorStates::OpenedRight)
        door->RotateDoorCloseRight();
    else if (door->state == DoorStates::OpenedLeft)
        door->RotateDoorCloseLeft();
    // Reached from each state, so a closed door is locked without any animation and a locked one
    // stays as it is.
    door->state = DoorStates::Locked;
}

void UnLockDoor(const std::vector<DoorController*>& houseDoor, int index) {
    DoorController* door = DoorAt(houseDoor, index, "UnLockDoor");
    if (door && door->state == DoorStates::Locked) door->state = DoorStates::Closed;
}
