/*
 * Loads clips by name, keeps the list of playing voices and mirrors it to a backend. Play takes a
 * clip from the cache, makes room if the list is full and starts the voice; FrameStep then sends
 * changed parameters, advances each voice's own clock and drops the voices that have run out. That
 * clock, not the backend, decides when a sound ends, so the engine sees the same result with or
 * without a device. Voices point at their sources, so a source must call StopAll before it goes
 * away, as AudioSource does when disabled.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/wav_codec.h"
#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// A clip name never becomes a path by itself.
bool IsPlainClipName(std::string_view name) {
    // Dots and slashes are refused, so a name cannot lead out of the audio folder. The unsigned
    // char matters because isalnum is undefined for negative values.
    return name.size() <= 128 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '_' || c == '-' || c == ' ';
           });
}

std::shared_ptr<const AudioClip> LoadClip(const std::string& name) {
    auto fail = [&](const std::string& why) {
        Log::Error("Audio clip \"" + name + "\" cannot be loaded: " + why);
        return nullptr;
    };
    if (!IsPlainClipName(name)) return fail("a clip name holds only letters, digits, spaces, '-' and '_'");
    std::string file = "audio/" + name + ".wav";
    auto bytes = Files::ReadAll(Application::contentPath() / file);
    if (!bytes) return fail("there is no file " + file);
    std::string error;
    auto clip = DecodeWav(*bytes, error);
    if (!clip) return fail(file + ": " + error);
    // IsPlayingClip and the null backend's records match on this name, so it must be the one the
    // clip was asked for by.
    clip->name = name;
    return std::make_shared<const AudioClip>(std::move(*clip));
}
}  // namespace

// There is a backend from the start, and SetBackend refuses null, so the other methods use
// backend_ unchecked.
AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) { ApplyListener(); }

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Current() { return Engine::current().GetSystem<AudioSystem>(); }

AudioSystem* AudioSystem::Find() { return Engine::exists() ? Engine::current().FindSystem<AudioSystem>() : nullptr; }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    backend_ = std::move(backend);
    ApplyListener();
    // Each voice goes on from its own position with the parameters last sent. For a loop that
    // position may lie past the clip's length; SoftwareMixer::Start wraps it.
    for (Voice& v : voices_) backend_->StartVoice(v.id, v.clip, v.sent, float(v.position));
}

std::shared_ptr<const AudioClip> AudioSystem::Clip(std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = clips_.find(name);
    // A failed load is stored as null too, so the file is neither read nor reported again.
    if (it == clips_.end()) it = clips_.emplace(std::string(name), LoadClip(std::string(name))).first;
    return it->second;
}

VoiceId AudioSystem::Play(AudioSource& source, std::string_view clipName, float volumeScale, bool oneShot,
                          float pitch) {
    auto clip = Clip(clipName);
    // MakeRoom comes last because it may end another voice; a missing or empty clip must not cost
    // one.
    if (!clip || clip->frames() == 0 || !MakeRoom(source.priority)) return 0;
    Voice voice{nextVoice_++,
                &source,
                std::move(clip),
                volumeScale,
                oneShot,
                std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f,
                source.priority,
                0.0,
                Engine::current().frameCount(),
                {}};
    // Filled in after the voice is built, as ParamsOf reads the voice's own fields. FrameStep
    // compares against it to send only changes.
    voice.sent = ParamsOf(voice);
    backend_->StartVoice(voice.id, voice.clip, voice.sent, 0.0f);
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void AudioSystem::Stop(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    backend_->StopVoice(id);
    voices_.erase(it);
}

void AudioSystem::StopAll(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source != &source) return false;
        backend_->StopVoice(v.id);
        return true;
    });
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    // 0 is what Play returns when nothing started, so it never counts as playing.
    return id != 0 && std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

float AudioSystem::masterVolume() const { return AudioListener::volume() * masterScale_; }

void AudioSystem::SetMasterScale(float scale) {
    masterScale_ = std::isfinite(scale) ? std::clamp(scale, 0.0f, 1.0f) : 1.0f;
    ApplyListener();
}

void AudioSystem::SetGroupVolume(std::string_view group, float volume) {
    // Playing voices pick the new volume up at the next FrameStep, through ParamsOf. A value that
    // is not finite counts as full volume.
    groupVolumes_[std::string(group)] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

bool AudioSystem::IsPlayingClip(std::string_view clip) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip->name == clip; });
}

void AudioSystem::ApplyListener() {
    backend_->SetMasterVolume(masterVolume());
    // Remembered so that FrameStep notices when the engine's hold changes, which nobody announces.
    pausedSent_ = Paused();
    backend_->SetPaused(pausedSent_);
}

bool AudioSystem::Paused() { return AudioListener::paused() || (Engine::exists() && Engine::current().held()); }

void AudioSystem::FrameStep(float) {
    const Engine& engine = Engine::current();
    if (Paused() != pausedSent_) ApplyListener();  // the engine's hold came or went
    // While paused the positions stand still, but changed parameters are still sent.
    const double delta = Paused() ? 0.0 : double(engine.unscaledDeltaTime());
    std::erase_if(voices_, [&](Voice& v) {
        VoiceParams params = ParamsOf(v);
        if (params != v.sent) backend_->UpdateVoice(v.id, params);
        v.sent = params;
        // A voice started this frame has not played yet.
        if (!params.paused && v.startFrame != engine.frameCount()) v.position += delta * v.pitch;
        // Position counts seconds of the clip, so at pitch 2 a 1 s clip ends after half a second.
        // A loop's position grows past the length, so clearing `loop` then ends the voice in that
        // frame.
        if (params.loop || v.position < double(v.clip->length())) return false;
        backend_->StopVoice(v.id);
        return true;
    });
}

VoiceParams AudioSystem::ParamsOf(const Voice& v) const {
    const AudioSource& s = *v.source;
    auto group = groupVolumes_.find(s.group);
    // A group nobody has set a volume for plays at full level.
    float mix = group == groupVolumes_.end() ? 1.0f : group->second;
    // A source at 0.5 with scale 1 in a group at 0.4 gives 0.2. The master volume is left out,
    // since the backend gets it separately.
    float volume = s.mute ? 0.0f : std::clamp(s.volume * v.volumeScale * mix, 0.0f, 1.0f);
    // One-shots never loop, even on a looping source, but they do pause with it.
    return {volume, std::clamp(s.panStereo, -1.0f, 1.0f), !v.oneShot && s.loop, s.paused(), v.pitch};
}

// The voice that matters least gives way, the oldest among equals; a newcomer
// that matters less than every playing voice is not heard.
bool AudioSystem::MakeRoom(int priority) {
    if (int(voices_.size()) < kMaxVoices) return true;
    // max_element returns the first of equal maxima, and voices are appended as they start, so
    // that is the oldest.
    auto least = std::max_element(voices_.begin(), voices_.end(),
                                  [](const Voice& a, const Voice& b) { return a.priority < b.priority; });
    // With 32 voices whose largest number is 128, a newcomer at 200 is refused, while one at 128
    // replaces the oldest voice at 128.
    if (least->priority < priority) return false;
    backend_->StopVoice(least->id);
    voices_.erase(least);
    return true;
}

}  // namespace engine
