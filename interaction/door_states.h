/*
 * Defines the states of doors and other openable things, each enum with a table pairing its values
 * with their names. The numbers differ between enums: Closed is 2 in DoorStates but 1 in the other
 * two, so a raw integer must not be carried across.
 */
#pragma once
#include <array>
#include <cstdint>
#include <utility>

enum class DoorStates : std::int32_t { OpenedRight = 0, OpenedLeft = 1, Closed = 2, Locked = 3 };

/* The argument only selects the overload; its value is not read. */
constexpr auto EnumEntries(DoorStates) {
    return std::array{std::pair{DoorStates::OpenedRight, "OpenedRight"},
                      std::pair{DoorStates::OpenedLeft, "OpenedLeft"}, std::pair{DoorStates::Closed, "Closed"},
                      std::pair{DoorStates::Locked, "Locked"}};
}

enum class OpenableStates : std::int32_t { Opened = 0, Closed = 1 };

constexpr auto EnumEntries(OpenableStates) {
    return std::array{std::pair{OpenableStates::Opened, "Opened"}, std::pair{OpenableStates::Closed, "Closed"}};
}

enum class ObjectStates : std::int32_t { Opened = 0, Closed = 1, Locked = 2 };

constexpr auto EnumEntries(ObjectStates) {
    return std::array{std::pair{ObjectStates::Opened, "Opened"}, std::pair{ObjectStates::Closed, "Closed"},
                      std::pair{ObjectStates::Locked, "Locked"}};
}
