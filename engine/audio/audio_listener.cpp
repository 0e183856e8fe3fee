/*
 * Holds one master volume and one pause flag for the whole process and, after each accepted
 * change, has the audio system pass them to its backend.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine {
namespace {
float masterVolume = 1.0f;
bool masterPaused = false;

// Without a system the values simply wait here: the AudioSystem constructor applies them itself.
void TellAudioSystem() {
    if (AudioSystem* system = AudioSystem::Find()) system->ApplyListener();
}
}  // namespace

void AudioListener::SetVolume(float volume) {
    // Checked before the clamp, which would let NaN through.
    if (!std::isfinite(volume)) {
        Log::Error("AudioListener volume must be a number from 0 to 1; it stays " + std::to_string(masterVolume));
        return;
    }
    masterVolume = std::clamp(volume, 0.0f, 1.0f);
    TellAudioSystem();
}

float AudioListener::volume() { return masterVolume; }

void AudioListener::SetPause(bool paused) {
    masterPaused = paused;
    TellAudioSystem();
}

bool AudioListener::paused() { return masterPaused; }

}  // namespace engine
