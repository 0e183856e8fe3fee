#pragma once

// How far the player has got with the house in play: what the target rules
// read and the actions advance.
struct HouseStory {
    // The cemetery's steps done so far: the grave asks only for what is missing.
    struct Burial {
        bool shovel = false, body = false, buried = false;
    };

    bool heaterTurnedOn = false;
    bool letterPicked = false;
    bool waterBottlePickedUp2 = false;  // the bottle is found
    bool waterBottlePickedUp = false;   // and the hint to fill it given
    Burial burial;

    // A won house leads into the next in the same scene: a heater left on in
    // the last one is not this house's.
    void Begin(int level) {
        if (level == house_) return;
        house_ = level;
        heaterTurnedOn = false;
    }

private:
    int house_ = 0;
};
