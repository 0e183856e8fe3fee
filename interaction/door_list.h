#pragma once
#include <vector>

class DoorController;

// The interaction controller's operations on its lists of house doors. An
// index outside the list, or an empty entry, is reported and skipped.
void LockDoor(const std::vector<DoorController*>& houseDoor, int index);
void UnLockDoor(const std::vector<DoorController*>& houseDoor, int index);
