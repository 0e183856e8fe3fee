#pragma once

namespace engine {

// Game time. Scaled values stand still while the time scale is 0; inside a
// fixed step deltaTime is the fixed step.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float time();
float unscaledTime();
float fixedDeltaTime();
float timeScale();
void SetTimeScale(float scale);
int frameCount();
}  // namespace Time

inline constexpr float kFixedStep = 0.02f;

}  // namespace engine
