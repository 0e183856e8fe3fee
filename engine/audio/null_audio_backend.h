#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Plays nothing and records what would be heard and when (unscaled game
// time), for tests and the headless runner.
class NullAudioBackend : public AudioBackend {
public:
    struct Record {
        VoiceId voice;
        std::string clip;
        VoiceParams params;
        double started;
        double stopped = -1.0;  // still playing while negative
        bool playing() const { return stopped < 0.0; }
    };

    void StartVoice(VoiceId id, std::shared_ptr<const AudioClip> clip, const VoiceParams& params,
                    float offset) override;
    void UpdateVoice(VoiceId id, const VoiceParams& params) override;
    void StopVoice(VoiceId id) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void SetPaused(bool paused) override { paused_ = paused; }
    void Mix(float* out, int frames, int sampleRate) override;

    // The latest 1000 finished voices and all playing ones, oldest first.
    const std::deque<Record>& history() const { return history_; }
    std::vector<const Record*> playing() const;
    int StartCount(std::string_view clip) const;
    float masterVolume() const { return masterVolume_; }
    bool paused() const { return paused_; }

private:
    Record* Find(VoiceId id);
    void Trim();

    std::deque<Record> history_;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
