#pragma once
#include <array>
#include <utility>

#include "engine/physics/collider.h"

namespace engine {

enum class CapsuleDirection { XAxis = 0, YAxis = 1, ZAxis = 2 };

constexpr auto EnumEntries(CapsuleDirection) {
    return std::array{std::pair{CapsuleDirection::XAxis, "XAxis"}, std::pair{CapsuleDirection::YAxis, "YAxis"},
                      std::pair{CapsuleDirection::ZAxis, "ZAxis"}};
}

// A capsule of `radius` and end-to-end `height` along one local axis; a
// height below twice the radius makes it a ball.
class CapsuleCollider : public Collider {
    HF_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::YAxis;
    glm::vec3 center{0.0f};

    ColliderShape shape() const override;
    void Reflect(Fields& f) override;
};

}  // namespace engine
