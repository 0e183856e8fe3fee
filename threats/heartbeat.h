#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class AudioSource;
class Fields;
}  // namespace engine
class HouseTimers;

// The player's heart as the house's time runs out: beats that begin in the
// countdown's last `StartSeconds` and come faster and louder towards zero.
// It beats only while the countdown runs in a house still in play: not when
// paused, held by a cutscene, won, lost or over.
class Heartbeat : public engine::Component {
    HF_COMPONENT(Heartbeat)
public:
    HouseTimers* Countdown = nullptr;
    engine::AudioSource* Source = nullptr;  // the object's own when empty
    std::string Clip = "heartbeat";
    float StartSeconds = 60.0f;
    float SlowInterval = 0.85f;  // seconds between beats as it begins
    float FastInterval = 0.4f;   // and at zero
    float QuietVolume = 0.2f;
    float LoudVolume = 0.8f;

    // 0 as the beat begins, 1 at zero; below 0 while there is time enough.
    float urgency() const;
    bool beating() const { return beating_; }

    void Awake() override;
    void Update() override;
    void Reflect(engine::Fields& f) override;

private:
    bool CountdownRuns();

    float lastCount_ = -1.0f;
    float sinceBeat_ = 0.0f;
    bool beating_ = false;
};
