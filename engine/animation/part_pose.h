#pragma once
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class Fields;

enum class Easing { Linear, EaseInOut };
constexpr auto EnumEntries(Easing) {
    return std::array{std::pair{Easing::Linear, "Linear"}, std::pair{Easing::EaseInOut, "EaseInOut"}};
}

// Where one part of an animated object should end up: a child path below the
// object ("" for the object itself) and its local position and/or local
// rotation in Euler degrees. A value left out is not moved.
//   { "part": "Hinge", "rotation": [0, 90, 0] }
struct PartPose {
    std::string part;
    std::optional<glm::vec3> position;
    std::optional<glm::vec3> rotation;

    void Reflect(Fields& f);
};

}  // namespace engine
