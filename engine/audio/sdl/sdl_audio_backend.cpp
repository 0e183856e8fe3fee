/*
 * Opens an SDL audio device and feeds it from a software mixer. Engine calls change the mixer
 * under the device lock, while SDL calls Fill on its own thread to pull mixed frames. If the
 * device does not open, the calls still reach the mixer, but nothing pulls sound from it.
 */
#include "engine/audio/sdl/sdl_audio_backend.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: the audio system did not start: ") + SDL_GetError());
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Fill;
    want.userdata = this;
    // Only the frequency may differ from the request; SDL converts the rest, so Fill can count on
    // stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Log::Warning(std::string("No sound: the audio device did not open: ") + SDL_GetError());
        return;
    }
    sampleRate_ = have.freq;
    // SDL opens a device paused. Starting it last means Fill never runs before sampleRate_ is set.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing the device ends the callbacks before mixer_ is destroyed, and has to come before the
    // subsystem quits.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The mixer is shared with the audio thread.
template <class F>
void SdlAudioBackend::Locked(F&& f) {
    // Without a device there is no audio thread, and so nothing to lock against.
    if (device_ != 0) SDL_LockAudioDevice(device_);
    f();
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::StartVoice(VoiceId id, std::shared_ptr<const AudioClip> clip, const VoiceParams& params,
                                 float offset) {
    Locked([&] { mixer_.Start(id, std::move(clip), params, offset); });
}

void SdlAudioBackend::UpdateVoice(VoiceId id, const VoiceParams& params) {
    Locked([&] { mixer_.Update(id, params); });
}

void SdlAudioBackend::StopVoice(VoiceId id) {
    Locked([&] { mixer_.Stop(id); });
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    Locked([&] { mixer_.SetMasterVolume(volume); });
}

void SdlAudioBackend::SetPaused(bool paused) {
    Locked([&] { mixer_.SetPaused(paused); });
}

void SdlAudioBackend::Mix(float* out, int frames, int sampleRate) {
    // This moves the same voices forward as Fill does, so frames taken here are not heard on the
    // device.
    Locked([&] { mixer_.Mix(out, frames, sampleRate); });
}

// Runs on SDL's audio thread with the device locked.
void SdlAudioBackend::Fill(void* self, Uint8* stream, int bytes) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    // A stereo float frame is 8 bytes, so 8192 bytes are 1024 frames.
    backend.mixer_.Mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)), backend.sampleRate_);
}

}  // namespace engine
