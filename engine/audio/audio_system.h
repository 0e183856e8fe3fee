#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

namespace engine {

class AudioSource;

// The engine side of sound: loads clips, keeps the voices of the audio
// sources and hands them to the backend (the null one unless the shell sets
// a device). Voices run in unscaled game time, as a device plays on while the
// time scale is 0; only the listener's pause holds them.
class AudioSystem : public System {
public:
    static constexpr int kMaxVoices = 32;
    static constexpr float kMinPitch = 0.25f, kMaxPitch = 4.0f;

    AudioSystem();
    ~AudioSystem() override;

    // The current engine's system: Current creates it, Find does not.
    static AudioSystem& Current();
    static AudioSystem* Find();

    // Moves the playing voices over to the new backend.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // content/audio/<name>.wav, loaded once. An empty name is no clip; a
    // missing or damaged file gives one error line naming it, and nothing.
    std::shared_ptr<const AudioClip> Clip(std::string_view name);

    // 0 when nothing plays: no clip, or no room left for a voice that
    // matters as little as this one (a larger priority number matters less).
    // `pitch` is kept within kMinPitch..kMaxPitch.
    VoiceId Play(AudioSource& source, std::string_view clip, float volumeScale, bool oneShot, float pitch = 1.0f);
    void Stop(VoiceId id);
    void StopAll(const AudioSource& source);
    bool IsPlaying(VoiceId id) const;
    int voiceCount() const { return int(voices_.size()); }
    // Hands the listener's master volume and pause to the backend.
    void ApplyListener();
    // The player's own mix: a scale under the listener's volume, and one
    // volume for each group of sources (an AudioSource's `group`), 0..1.
    void SetMasterScale(float scale);
    void SetGroupVolume(std::string_view group, float volume);
    // What the backend is given: the listener's volume times the scale.
    float masterVolume() const;
    // A voice of this clip plays, one-shots included.
    bool IsPlayingClip(std::string_view clip) const;
    // The listener's pause, or the engine held.
    static bool Paused();

    void FrameStep(float deltaTime) override;

private:
    bool pausedSent_ = false;
    float masterScale_ = 1.0f;
    std::map<std::string, float, std::less<>> groupVolumes_;
    struct Voice {
        VoiceId id;
        AudioSource* source;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale;
        bool oneShot;
        float pitch;
        int priority;
        double position;  // seconds of the clip played
        int startFrame;
        VoiceParams sent;
    };
    VoiceParams ParamsOf(const Voice& voice) const;
    bool MakeRoom(int priority);

    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;  // null: failed, reported
    std::vector<Voice> voices_;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine
