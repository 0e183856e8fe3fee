/*
 * Holds the table of door-close traps, one row per house in level order, and finds a row by level.
 */
#include "interaction/house_trap.h"

#include "interaction/interact.h"

namespace {
const char* const kFirstLock = "Oh no! door got locked. Find a way to get out";
const char* const kLockedAgain = "Not Again! door got locked. Find a way to get out";
}  // namespace

const HouseTrap* HouseTrap::Of(int level) {
    static const HouseTrap traps[] = {
        {&Interact::doors1, "doors1", 2, 9.0f, false, kFirstLock},
        {&Interact::doors2, "doors2", 1, 9.0f, false, kLockedAgain},
        {&Interact::doors3, "doors3", 1, 9.0f, false, kLockedAgain},
        {&Interact::doors4, "doors4", 1, 0.0f, true, kLockedAgain},
        {&Interact::doors5, "doors5", 1, 9.0f, false, kLockedAgain},
        {&Interact::doors6, "doors6", 1, 7.0f, false, kLockedAgain},
    };
    // Levels count from 1 and rows from 0, so level 4 reads traps[3]; adding a row means raising
    // the bound too.
    return level >= 1 && level <= 6 ? &traps[level - 1] : nullptr;
}
