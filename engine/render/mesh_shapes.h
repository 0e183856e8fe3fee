#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The shapes are built once at unit size (within -0.5..0.5 on each axis) and
// scaled by the renderer's model matrix; a capsule's round ends would squash,
// so it is built at its real size instead.
MeshData BuildShape(MeshShape shape, const glm::vec3& size = glm::vec3(1.0f));

// A renderer's own triangles with flat normals. Triangles naming a vertex
// that is not in the list are dropped with one error line naming `owner`.
MeshData BuildCustomMesh(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                         std::string_view owner);

// The extent the unit shape is scaled by for a renderer of this size.
glm::vec3 ShapeScale(MeshShape shape, const glm::vec3& size);

}  // namespace engine
