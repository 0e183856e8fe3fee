/*
 * Builds single SDL events by value, each zero-filled first so that a field a helper leaves alone
 * reads as zero. Nothing here goes through SDL's own queue; the caller hands the event on.
 */
#pragma once
#include <SDL.h>

// SDL events as a window would send them, for feeding the shell's input.
namespace testing_support {

inline SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the coordinates must go into the member the type selects. Any type
    // but motion is filled as a left button event.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

inline SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

inline SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

inline SDL_Event PadAdded(int which) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEADDED;
    e.cdevice.which = which;
    return e;
}

inline SDL_Event PadRemoved(int which) {
    // SDL reads `which` as a device index when a pad is added, but as an instance id when it is
    // removed.
    SDL_Event e = PadAdded(which);
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    return e;
}

inline SDL_Event PadAxis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

inline SDL_Event PadButton(Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    return e;
}

}  // namespace testing_support
