#pragma once
#include <array>
#include <glm/glm.hpp>
#include <span>
#include <utility>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {

enum class LightType { Point, Spot, Directional };
constexpr auto EnumEntries(LightType) {
    return std::array{std::pair{LightType::Point, "Point"}, std::pair{LightType::Spot, "Spot"},
                      std::pair{LightType::Directional, "Directional"}};
}

// A light at its object's position; spot and directional lights shine along
// the object's forward axis. Point and spot lights fade out at `range`.
// With `shadows`, a point or spot light may cast shadows: the renderer gives
// a shadow map to the one of them lighting the view's position most.
class Light : public Component {
    HF_COMPONENT(Light)
public:
    bool takesFrameCalls() const override { return false; }
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;  // full cone angle in degrees
    bool shadows = false;

    void Reflect(Fields& f) override {
        f("type", type);
        f("color", color);
        f("intensity", intensity, {0.0f, 100.0f});
        f("range", range, {0.0f, 1000.0f});
        f("spotAngle", spotAngle, {1.0f, 179.0f});
        f("shadows", shadows);
    }

    // The share of its colour times intensity a point or spot light brings
    // to a point facing it, as the renderer fades it; a directional light's
    // full intensity.
    float Reaching(const glm::vec3& at) const;
};

// How much of a spot's cone is fully lit, as the renderer draws scene lights.
constexpr float kSpotInnerShare = 0.8f;

// Among the point and spot lights that cast shadows, the one lighting `at`
// most; null when none of them reaches it.
const Light* StrongestShadowLight(std::span<const Light* const> lights, const glm::vec3& at);

}  // namespace engine
