#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/gl/gl_api.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/mesh_solid.h"

namespace engine {

// One settled renderer's share of a batch: its triangles in its own frame
// and all it is drawn with.
struct BatchPiece {
    const void* key;      // the renderer
    std::uint64_t state;  // a hash of all below
    std::uint64_t areas;  // AreaMap's bits
    GLuint texture, normalMap;
    const MeshData* mesh;
    glm::mat4 model;
    glm::mat3 normal;
    glm::vec4 color, emissive;  // emissive.w: the picture's tiling
    SolidFacing facing;         // as placed
};

// Opaque renderers that stand still, merged per area and per picture into
// a few large buffers already in world space, so a room costs a handful of
// draw calls whatever it holds. A batch is rebuilt only when a renderer
// joins or leaves it.
class StaticBatches {
public:
    struct Batch {
        std::uint64_t areas = 0;
        GLuint texture = 0, normalMap = 0;
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        int triangles = 0;
        bool tiled = false;         // some piece's picture is laid over the world
        bool solid = false;         // all its pieces are, wound counter-clockwise
        std::uint64_t members = 0;  // a hash of its pieces' keys and states
        GLuint vao = 0, vertices = 0, indices = 0;

        Batch() = default;
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch();
    };
    // This frame's settled pieces, in any order: the batches become theirs.
    void Update(std::vector<BatchPiece>& pieces);
    const std::vector<const Batch*>& batches() const { return batches_; }
    int rebuilds() const { return rebuilds_; }

    // The merged vertices carry their own place, so the instance attributes
    // that place the others are held at the identity while batches draw.
    static void BeginDrawing();
    static void Draw(const Batch& batch);

private:
    // What a piece is batched by: its areas, its pictures and whether it is solid.
    using Group = std::tuple<std::uint64_t, GLuint, GLuint, bool>;
    static Group GroupOf(const BatchPiece& piece);
    static void Build(Batch& batch, const BatchPiece* begin, const BatchPiece* end);

    std::map<Group, std::unique_ptr<Batch>> groups_;
    std::vector<const Batch*> batches_;
    int rebuilds_ = 0;
};

}  // namespace engine
