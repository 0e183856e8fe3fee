#pragma once
#include <vector>

class DoorController;
class Interact;

// One house's door-close trap: the doors it locks, when its sounds stop, and
// what it says.
struct HouseTrap {
    std::vector<DoorController*> Interact::*doors;
    const char* field;
    int doorCount;
    float soundOffDelay;  // 0: the next frame, cutting the slam short
    bool movesDog;
    const char* message;

    // The trap of houses 1 to 6; none for any other level.
    static const HouseTrap* Of(int level);
};
