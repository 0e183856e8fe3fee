#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/gl/gl_api.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/mesh_solid.h"

namespace engine {

// One mesh in GPU buffers, with a vertex array that also reads the
// renderer's per-instance buffer (model matrix, normal matrix, material).
class GpuMesh {
public:
    GpuMesh(const MeshData& data, GLuint instanceBuffer);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws `count` instances starting at instance `first` of the buffer.
    void DrawInstances(std::size_t first, int count, std::size_t instanceStride) const;
    // How far its farthest vertex lies from its origin.
    float radius() const { return radius_; }
    int triangles() const { return indexCount_ / 3; }
    // Whether its back faces may be skipped, and which way its front ones wind.
    SolidFacing facing() const { return facing_; }
    // Its triangles as they went up, for merging it with others.
    const MeshData& data() const { return data_; }

private:
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    int indexCount_ = 0;
    float radius_ = 0.0f;
    SolidFacing facing_ = SolidFacing::NotSolid;
    MeshData data_;
};

// A mesh and its coarser levels of detail, if it has any.
struct LeveledMesh {
    std::unique_ptr<GpuMesh> whole;
    std::vector<std::unique_ptr<GpuMesh>> coarser;
};

// A mesh uploaded with the coarser levels it gets above the budget.
LeveledMesh BuildLeveledMesh(const MeshData& data, GLuint instanceBuffer, std::string_view owner, int triangleBudget);

}  // namespace engine
