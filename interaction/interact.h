#pragma once
#include "engine/core/component.h"

// The player's interaction controller. For now it holds only the door-open
// sound request, which doors raise and the controller answers on its next
// frame.
class Interact : public engine::Component {
    HF_COMPONENT(Interact)
public:
    // Process-wide on purpose: a request pending when the scene ends is seen by
    // the next gameplay scene.
    static inline bool DoorSoundEnable = false;
};
