#pragma once
#include <array>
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
class Light : public Component {
    HF_COMPONENT(Light)
public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;  // full cone angle in degrees

    void Reflect(Fields& f) override {
        f("type", type);
        f("color", color);
        f("intensity", intensity, {0.0f, 100.0f});
        f("range", range, {0.0f, 1000.0f});
        f("spotAngle", spotAngle, {1.0f, 179.0f});
    }
};

}  // namespace engine
