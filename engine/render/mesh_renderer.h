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
// optional picture from content/pictures/ tinted by the colour. With a
// `tiling` (metres the picture spans) the picture is laid over the world
// along the face's main axis, so big and small boxes share one grain, and
// its `normalMap` (a picture too) roughens the light.
struct Material {
    Color color = Color::White();
    Color emissive = Color::Black();
    std::string picture;
    std::string normalMap;
    float tiling = 0.0f;  // 0: the shape's own 0..1 picture coordinates

    bool operator==(const Material&) const = default;
    void Reflect(Fields& f) {
        f("color", color);
        f("emissive", emissive);
        f("picture", picture);
        f("normalMap", normalMap);
        f("tiling", tiling, {0.0f, 1000.0f});
    }
};

// Draws its object as a primitive shape of `size` (in the object's own
// units, before its scale) or, for Mesh, as the listed triangles. With a
// `model` it draws that imported model's `part` instead (content/models),
// scaled by `size`, tinted by the material's colour and, unless the
// material names a picture, covered by the part's own.
class MeshRenderer : public Component {
    HF_COMPONENT(MeshRenderer)
public:
    bool takesFrameCalls() const override { return false; }
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};
    Material material;
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;  // three per triangle, into vertices
    std::string model;
    int part = 0;

    void Reflect(Fields& f) override {
        f("shape", shape);
        f("size", size);
        f("material", material);
        f("vertices", vertices);
        f("indices", indices);
        f("model", model);
        f("part", part, {0, 1000});
    }
};

}  // namespace engine
