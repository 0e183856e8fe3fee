#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/sound_variety.h"

namespace engine {
class AudioSource;
class Fields;
}  // namespace engine

// A door, drawer or lid heard as it moves: one creak for each opening or
// closing, a take of `Clips` played on the object's own audio source.
class Creak : public engine::Component {
    HF_COMPONENT(Creak)
public:
    std::vector<std::string> Clips;
    float Volume = 0.5f;
    float VolumeVariation = 0.15f;

    void Play();
    // The creak of the mover's object, when it has one.
    static void Of(engine::Component& mover);

    void Awake() override;
    void Reflect(engine::Fields& f) override;

private:
    engine::AudioSource* source_ = nullptr;
    SoundVariety variety_;
};
