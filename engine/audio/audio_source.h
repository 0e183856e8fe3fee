#pragma once
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

// Plays clips, named as in content/audio ("door_open"), while its object is
// active: enabling starts a play-on-awake source, disabling stops everything
// it plays. One-shots play over the source's own clip.
class AudioSource : public Component {
    HF_COMPONENT(AudioSource)
public:
    std::string clip;
    bool loop = false;
    bool playOnAwake = true;
    int priority = 128;  // 0 matters most, 256 least
    float volume = 1.0f;
    float panStereo = 0.0f;
    bool mute = false;
    std::string group;  // the mix group whose volume it plays at ("music"); none by default

    // Starts the clip from the beginning, also after a pause.
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    void Pause() { paused_ = true; }
    void UnPause() { paused_ = false; }
    // `pitch` plays it faster and higher (above 1) or slower and lower.
    void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f, float pitch = 1.0f);
    // The source's own clip is playing (one-shots aside) and not paused.
    bool isPlaying() const;
    bool paused() const { return paused_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;
    static void RegisterOperations(OperationRegistrar<AudioSource>& r) {
        r("Play", &AudioSource::Play);
        r("Stop", &AudioSource::Stop);
        r("Pause", &AudioSource::Pause);
        r("UnPause", &AudioSource::UnPause);
    }

private:
    bool CanPlay() const;

    VoiceId voice_ = 0;
    bool paused_ = false;
};

}  // namespace engine
