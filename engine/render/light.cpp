/*
 * Works out how much of a light's intensity arrives at a point, from distance and, for spots, the
 * angle off the axis. StrongestShadowLight compares these values to pick one shadow-casting light.
 */
#include "engine/render/light.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

float Light::Reaching(const glm::vec3& at) const {
    if (type == LightType::Directional) return intensity;
    glm::vec3 toPoint = at - transform().position();
    float distance = glm::length(toPoint);
    // At range 10 and distance 5, fade is 0.5 and a quarter of the intensity arrives.
    float fade = std::clamp(1.0f - distance / std::max(range, 0.01f), 0.0f, 1.0f);
    float reach = fade * fade;
    // At the light's own position there is no direction to normalize, so the cone is skipped.
    if (type == LightType::Spot && distance > 1e-4f) {
        float outer = glm::radians(std::clamp(spotAngle, 1.0f, 179.0f) * 0.5f);
        float cosOuter = std::cos(outer), cosInner = std::cos(outer * kSpotInnerShare);
        float t = std::clamp(
            (glm::dot(toPoint / distance, transform().forward()) - cosOuter) / std::max(cosInner - cosOuter, 1e-6f),
            0.0f, 1.0f);
        reach *= t * t * (3.0f - 2.0f * t);  // GLSL's smoothstep
    }
    return reach * intensity;
}

const Light* StrongestShadowLight(std::span<const Light* const> lights, const glm::vec3& at) {
    const Light* strongest = nullptr;
    float most = 0.0f;
    for (const Light* light : lights) {
        if (!light || !light->shadows || light->type == LightType::Directional) continue;
        float reaching = light->Reaching(at);
        // Strictly greater: a light bringing nothing is never picked, and the earlier one wins a
        // tie.
        if (reaching > most) {
            most = reaching;
            strongest = light;
        }
    }
    return strongest;
}

}  // namespace engine
