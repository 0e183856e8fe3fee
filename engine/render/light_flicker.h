#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {

class Light;

// Makes the Light on its object flicker to an authored pattern: each letter
// is a brightness step, 'a' dark, 'm' the light's own intensity, 'z' about
// twice it, played at `stepsPerSecond` and blended from step to step. An
// empty pattern or one of other characters holds the light steady.
class LightFlicker : public Component {
    HF_COMPONENT(LightFlicker)
public:
    std::string pattern = "mmnmmommommnonmmonqnmmo";
    float stepsPerSecond = 10.0f;

    void Reflect(Fields& f) override {
        f("pattern", pattern);
        f("stepsPerSecond", stepsPerSecond, {0.0f, 100.0f});
    }
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The share of the light's own intensity at this time into the pattern.
    static float Level(const std::string& pattern, float stepsPerSecond, float time);

private:
    Light* light_ = nullptr;
    float baseIntensity_ = 0.0f;
    float time_ = 0.0f;
};

}  // namespace engine
