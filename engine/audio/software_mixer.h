#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Mixes voices into interleaved stereo floats, resampling each clip to the
// output rate and honouring each voice's volume, pan and pause and the master
// volume and pause. Not thread-safe: a device backend locks around it.
class SoftwareMixer {
public:
    void Start(VoiceId id, std::shared_ptr<const AudioClip> clip, const VoiceParams& params, float offset);
    void Update(VoiceId id, const VoiceParams& params);
    void Stop(VoiceId id);
    void StopAll() { voices_.clear(); }
    void SetMasterVolume(float volume) { masterVolume_ = volume; }
    void SetPaused(bool paused) { paused_ = paused; }
    // Overwrites `out` with `frames` stereo frames.
    void Mix(float* out, int frames, int sampleRate);
    int voiceCount() const { return int(voices_.size()); }

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double position;  // in frames of the clip
    };
    static bool MixVoice(Voice& voice, float* out, int frames, double step, float gain);

    std::vector<Voice> voices_;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
