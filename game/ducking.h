#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Fields;
}

// Keeps the story's sounds clear: while one of `Clips` plays, the mix group
// `Group` falls to `DuckedVolume` within `Attack` seconds, and comes back
// over `Release` seconds after the last one ends. In unscaled time, as the
// voices play on through a pause.
class Ducking : public engine::Component {
    HF_COMPONENT(Ducking)
public:
    std::string Group = "ambience";
    std::vector<std::string> Clips;
    float DuckedVolume = 0.35f;
    float Attack = 0.15f;
    float Release = 1.0f;

    float volume() const { return volume_; }

    void Update() override;
    void OnDisable() override;
    void Reflect(engine::Fields& f) override;

private:
    bool StoryPlays() const;

    float volume_ = 1.0f;
};
