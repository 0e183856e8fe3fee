#pragma once
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {

enum class MeshShape { Box, Plane, Sphere, Cylinder, Capsule, Mesh };
constexpr auto EnumEntries(MeshShape) {
    return std::array{std::pair{MeshShape::Box, "Box"},         std::pair{MeshShape::Plane, "Plane"},
                      std::pair{MeshShape::Sphere, "Sphere"},   std::pair{MeshShape::Cylinder, "Cylinder"},
                      std::pair{MeshShape::Capsule, "Capsule"}, std::pair{MeshShape::Mesh, "Mesh"}};
}

// How a surface looks: its colour, the light it gives off by itself, and an
// optional picture from content/pictures/ tinted by the colour.
struct Material {
    Color color = Color::White();
    Color emissive = Color::Black();
    std::string picture;

    bool operator==(const Material&) const = default;
    void Reflect(Fields& f) {
        f("color", color);
        f("emissive", emissive);
        f("picture", picture);
    }
};

// Draws its object as a primitive shape of `size` (in the object's own
// units, before its scale) or, for Mesh, as the listed triangles.
class MeshRenderer : public Component {
    HF_COMPONENT(MeshRenderer)
public:
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};
    Material material;
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;  // three per triangle, into vertices

    void Reflect(Fields& f) override {
        f("shape", shape);
        f("size", size);
        f("material", material);
        f("vertices", vertices);
        f("indices", indices);
    }
};

}  // namespace engine
