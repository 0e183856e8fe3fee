/*
 * Scales a Light's intensity over time by a looping pattern of letters. Start stores the light's
 * intensity, Update multiplies that stored value so levels don't compound, and OnDisable puts it
 * back. Without a Light nothing happens.
 */
#include "engine/render/light_flicker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/light.h"

namespace engine {
namespace {
constexpr float kStepsToFull = 'm' - 'a';

float StepLevel(char step) {
    if (step < 'a' || step > 'z') return 1.0f;
    return float(step - 'a') / kStepsToFull;
}
}  // namespace

float LightFlicker::Level(const std::string& pattern, float stepsPerSecond, float time) {
    if (pattern.empty() || stepsPerSecond <= 0.0f) return 1.0f;
    // Pattern "am" at 10 steps per second and time 0.05 gives 0.5, halfway from 0 to 1, so the
    // level is 0.5. The last letter blends into the first.
    float at = std::fmod(std::max(time, 0.0f) * stepsPerSecond, float(pattern.size()));
    auto step = std::size_t(at);
    if (step >= pattern.size()) step = 0;  // rounding at the very end
    float blend = at - float(step);
    float from = StepLevel(pattern[step]), to = StepLevel(pattern[(step + 1) % pattern.size()]);
    return from + (to - from) * blend;
}

void LightFlicker::Start() {
    light_ = gameObject().GetComponent<Light>();
    if (light_) baseIntensity_ = light_->intensity;
}

void LightFlicker::Update() {
    if (!light_) return;
    time_ += Time::deltaTime();
    light_->intensity = baseIntensity_ * Level(pattern, stepsPerSecond, time_);
}

// The light keeps its own brightness while nothing flickers it.
void LightFlicker::OnDisable() {
    if (light_) light_->intensity = baseIntensity_;
}

}  // namespace engine
