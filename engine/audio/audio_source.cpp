/*
 * Turns play and stop requests on a component into voices of the current AudioSystem. The source
 * keeps only the id of its own clip's voice. The system reads volume, pan, loop, mute and pause
 * back from the source each frame, so changing a field is enough to change a playing sound.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void AudioSource::Play() {
    if (!CanPlay()) return;
    AudioSystem& system = AudioSystem::Current();
    // Ends the previous run of the clip, so a source has at most one voice of its own; one-shots
    // play on.
    system.Stop(voice_);
    paused_ = false;
    voice_ = system.Play(*this, clip, 1.0f, false);
}

void AudioSource::Stop() {
    voice_ = 0;
    paused_ = false;
    // Find rather than Current, so that stopping never creates a system.
    if (AudioSystem* system = AudioSystem::Find()) system->StopAll(*this);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale, float pitch) {
    if (CanPlay()) AudioSystem::Current().Play(*this, clipName, volumeScale, true, pitch);
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = AudioSystem::Find();
    // voice_ keeps its id after the clip runs out, so the system has to be asked whether it still
    // lives.
    return !paused_ && system && system->IsPlaying(voice_);
}

// Loading early puts a missing clip's error line at scene start.
void AudioSource::Awake() {
    if (!clip.empty() && Engine::exists()) AudioSystem::Current().Clip(clip);
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Reflect(Fields& f) {
    f("clip", clip);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
    f("priority", priority, {0, 256});
    f("volume", volume, {0, 1});
    f("panStereo", panStereo, {-1, 1});
    f("mute", mute);
    f("group", group);
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled() && Engine::exists()) return true;
    Log::Warning("Can not play a disabled audio source on \"" + gameObject().path() + "\"");
    return false;
}

}  // namespace engine
