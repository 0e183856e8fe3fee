#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = std::uint32_t;

// How one playing sound is heard.
struct VoiceParams {
    float volume = 1.0f;  // 0..1
    float pan = 0.0f;     // -1 left .. 1 right
    bool loop = false;
    bool paused = false;
    float pitch = 1.0f;  // playback speed: 2 is an octave up and over in half the time
    bool operator==(const VoiceParams&) const = default;
};

// Where the voices the audio system plays end up: a device, or a record.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a voice `offset` seconds into the clip.
    virtual void StartVoice(VoiceId id, std::shared_ptr<const AudioClip> clip, const VoiceParams& params,
                            float offset) = 0;
    virtual void UpdateVoice(VoiceId id, const VoiceParams& params) = 0;
    // Unknown or finished voices are ignored.
    virtual void StopVoice(VoiceId id) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Adds the voices into `frames` interleaved stereo frames at `sampleRate`.
    virtual void Mix(float* out, int frames, int sampleRate) = 0;
};

}  // namespace engine
