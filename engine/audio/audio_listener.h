#pragma once
#include "engine/core/component.h"

namespace engine {

// The master listener. Its volume and pause are process-wide, as in the
// common engines; the component itself only marks where the player hears from.
class AudioListener : public Component {
    HF_COMPONENT(AudioListener)
public:
    // 0..1; other values are clamped, and a value that is not a number is refused.
    static void SetVolume(float volume);
    static float volume();
    static void SetPause(bool paused);
    static bool paused();
};

}  // namespace engine
