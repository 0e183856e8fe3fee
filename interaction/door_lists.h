#pragma once
#include <vector>

class DoorController;

// A house's lockable doors as the scene lists them. An index outside the
// list or an entry left empty is reported and the door left alone.

// Swings an open door shut first, so a locked door never stands open.
void LockDoor(const std::vector<DoorController*>& houseDoor, int index);
// Only a locked door becomes closed; an open one stays as it is.
void UnLockDoor(const std::vector<DoorController*>& houseDoor, int index);
