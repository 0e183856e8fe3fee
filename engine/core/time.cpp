/*
 * Forwards game time readings to the current engine, falling back to 0 for times and counts and to
 * a scale of 1 when no engine exists.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine {

float Time::deltaTime() { return Engine::exists() ? Engine::current().deltaTime() : 0.0f; }
float Time::unscaledDeltaTime() { return Engine::exists() ? Engine::current().unscaledDeltaTime() : 0.0f; }
float Time::time() { return Engine::exists() ? float(Engine::current().time()) : 0.0f; }
float Time::unscaledTime() { return Engine::exists() ? float(Engine::current().unscaledTime()) : 0.0f; }
// A constant, so it needs no engine.
float Time::fixedDeltaTime() { return Engine::kFixedDelta; }
float Time::timeScale() { return Engine::exists() ? Engine::current().timeScale() : 1.0f; }
void Time::SetTimeScale(float scale) {
    // Without an engine the new scale is dropped, not remembered.
    if (Engine::exists()) Engine::current().SetTimeScale(scale);
}
int Time::frameCount() { return Engine::exists() ? Engine::current().frameCount() : 0; }

}  // namespace engine
