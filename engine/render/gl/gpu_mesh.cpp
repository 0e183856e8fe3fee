/*
 * Uploads meshes to OpenGL and draws them in instanced batches. The constructor records the vertex
 * layout in a vertex array, while DrawInstances sets the instance pointers for each batch.
 * BuildLeveledMesh makes one such mesh for the full detail and one for each coarser level. All of
 * it, the destructor included, needs a current GL context.
 */
#include "engine/render/gl/gpu_mesh.h"

#include <algorithm>

#include "engine/render/mesh_lod.h"

namespace engine {
namespace {
// Locations 0 to 2 hold position, normal and uv, so the instance data takes 3 to 11.
constexpr GLuint kFirstInstanceAttribute = 3;
constexpr GLuint kInstanceAttributes = 9;  // model (4), normal matrix (3), colour, emissive

std::vector<glm::vec3> PositionsOf(const MeshData& data) {
    std::vector<glm::vec3> positions;
    positions.reserve(data.vertices.size());
    for (const MeshVertex& v : data.vertices) positions.push_back(v.position);
    return positions;
}
}  // namespace

LeveledMesh BuildLeveledMesh(const MeshData& data, GLuint instanceBuffer, std::string_view owner, int triangleBudget) {
    LeveledMesh mesh{std::make_unique<GpuMesh>(data, instanceBuffer), {}};
    const std::vector<glm::vec3> positions = PositionsOf(data);
    // A coarser level has fewer indices but its own copy of all the vertices, so its indices need
    // no renumbering.
    for (auto& level : SimplifiedLevels(positions, data.indices, owner, triangleBudget))
        mesh.coarser.push_back(std::make_unique<GpuMesh>(MeshData{data.vertices, std::move(level)}, instanceBuffer));
    return mesh;
}

GpuMesh::GpuMesh(const MeshData& data, GLuint instanceBuffer)
    : indexCount_(int(data.indices.size())), facing_(FacingOfSolid(PositionsOf(data), data.indices)), data_(data) {
    // Measured from the mesh's origin, not its middle, so a mesh set off to one side gets a larger
    // radius.
    for (const MeshVertex& vertex : data.vertices) radius_ = std::max(radius_, glm::length(vertex.position));
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    auto stride = GLsizei(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, uv));
    glGenBuffers(1, &indices_);
    // The vertex array remembers this binding, so it must be made while vao_ is bound and not be
    // undone before the unbinding below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + i);
        // Divisor 1 moves these attributes on once per instance instead of once per vertex.
        glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    }
    glBindVertexArray(0);
}

// The instance buffer is left alone: it came from the caller, and the levels of a mesh share it.
GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
}

// Expects the instance buffer to be bound to GL_ARRAY_BUFFER already: the pointer calls record
// whichever buffer is bound there, and nothing here binds it.
void GpuMesh::DrawInstances(std::size_t first, int count, std::size_t stride) const {
    if (!vao_ || indexCount_ == 0 || count <= 0) return;
    glBindVertexArray(vao_);
    // GL 3.3 has no base instance: point the instance attributes at the batch.
    std::size_t base = first * stride;
    // Each attribute is four floats, so attribute i starts 16 * i bytes into an instance. With
    // first 10 and stride 144, the batch starts at byte 1440.
    for (GLuint i = 0; i < kInstanceAttributes; ++i)
        glVertexAttribPointer(kFirstInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, GLsizei(stride),
                              (void*)(base + i * 4 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace engine
