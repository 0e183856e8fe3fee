#pragma once
#include <SDL.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/software_mixer.h"

namespace engine {

// Plays the voices on the default audio device through SDL2, mixing them on
// SDL's audio thread. When no device opens it logs why and stays silent.
class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool open() const { return device_ != 0; }
    int sampleRate() const { return sampleRate_; }

    void StartVoice(VoiceId id, std::shared_ptr<const AudioClip> clip, const VoiceParams& params,
                    float offset) override;
    void UpdateVoice(VoiceId id, const VoiceParams& params) override;
    void StopVoice(VoiceId id) override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;
    void Mix(float* out, int frames, int sampleRate) override;

private:
    static void Fill(void* self, Uint8* stream, int bytes);
    template <class F>
    void Locked(F&& f);

    SoftwareMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 44100;
    bool subsystem_ = false;
};

}  // namespace engine
