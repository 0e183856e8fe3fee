/*
 * Merges the triangles of settled pieces into one vertex and index buffer per group, in world
 * space. Update sorts the pieces, cuts them into runs of equal group and hashes each run. A run
 * whose hash matches last time keeps its buffers, while others go through Build. To draw,
 * BeginDrawing sets the constant attributes first, then Draw issues one call per batch. Pointers
 * from batches() hold only until the next Update.
 */
#include "engine/render/gl/static_batches.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {
// The mesh shader's attributes: a merged vertex feeds the instance ones
// (colour, emissive) per vertex.
constexpr GLuint kFirstModelAttribute = 3;  // model (4), normal matrix (3)
constexpr GLuint kColorAttribute = 10, kEmissiveAttribute = 11;

struct MergedVertex {
    glm::vec3 position, normal;
    glm::vec2 uv;
    glm::vec4 color, emissive;
};

// The result depends on the order of the values, so the same pieces hashed in another order would
// look like a change.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash;
}
}  // namespace

// GL ignores the name 0, so a batch that was never built can be destroyed too.
StaticBatches::Batch::~Batch() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vertices);
    glDeleteBuffers(1, &indices);
}

StaticBatches::Group StaticBatches::GroupOf(const BatchPiece& piece) {
    return {piece.areas, piece.texture, piece.normalMap, piece.facing != SolidFacing::NotSolid};
}

void StaticBatches::Update(std::vector<BatchPiece>& pieces) {
    // Sorting brings each group together in one run. Within a group the key decides, so the
    // caller's order of pieces doesn't alter the hash and force a rebuild. std::less gives
    // unrelated pointers a total order, which a plain < does not promise.
    std::sort(pieces.begin(), pieces.end(), [](const BatchPiece& a, const BatchPiece& b) {
        Group ga = GroupOf(a), gb = GroupOf(b);
        return ga != gb ? ga < gb : std::less<>()(a.key, b.key);
    });
    // Batches no piece is in any more go.
    std::map<Group, std::unique_ptr<Batch>> kept;
    // These are raw pointers to batches owned by groups_, some of which are destroyed when the map
    // is replaced at the end.
    batches_.clear();
    for (std::size_t first = 0; first < pieces.size();) {
        Group group = GroupOf(pieces[first]);
        std::size_t end = first;
        std::uint64_t members = 0;
        for (; end < pieces.size() && GroupOf(pieces[end]) == group; ++end)
            members =
                Mix(Mix(members, std::uint64_t(reinterpret_cast<std::uintptr_t>(pieces[end].key))), pieces[end].state);
        auto found = groups_.find(group);
        std::unique_ptr<Batch> batch = found != groups_.end() ? std::move(found->second) : std::make_unique<Batch>();
        // The hash covers each piece's state as well, so a changed piece also causes a rebuild.
        // The vao test makes a new batch build even if its hash happens to be 0, the initial
        // value.
        if (batch->members != members || !batch->vao) {
            Build(*batch, pieces.data() + first, pieces.data() + end);
            batch->members = members;
            ++rebuilds_;
        }
        batches_.push_back(batch.get());
        kept.emplace(group, std::move(batch));
        first = end;
    }
    // Batches still in the old map matched no group this time, and this assignment frees their
    // buffers.
    groups_ = std::move(kept);
}

// Needs at least one piece, since the shared values are read from the first. Update's runs are
// never empty.
void StaticBatches::Build(Batch& batch, const BatchPiece* begin, const BatchPiece* end) {
    std::vector<MergedVertex> vertices;
    std::vector<std::uint32_t> indices;
    glm::vec3 low(INFINITY), high(-INFINITY);
    for (const BatchPiece* piece = begin; piece != end; ++piece) {
        // Indices are shifted past the vertices already merged: after a piece of 4 vertices, the
        // next one's index 2 becomes 6.
        auto base = std::uint32_t(vertices.size());
        for (const MeshVertex& v : piece->mesh->vertices) {
            glm::vec3 at(piece->model * glm::vec4(v.position, 1.0f));
            low = glm::min(low, at);
            high = glm::max(high, at);
            // Not normalized: the instanced path leaves that to the fragments too.
            vertices.push_back({at, piece->normal * v.normal, v.uv, piece->color, piece->emissive});
        }
        // One winding for the batch, so it skips its back faces in one call.
        const bool turn = piece->facing == SolidFacing::Clockwise;
        const std::vector<std::uint32_t>& own = piece->mesh->indices;
        // Clockwise pieces swap their last two corners, so 0, 1, 2 is stored as 0, 2, 1. Leftover
        // indices that make no full triangle are dropped: 7 indices give two triangles.
        for (std::size_t i = 0; i + 2 < own.size(); i += 3)
            for (std::size_t corner : {i, turn ? i + 2 : i + 1, turn ? i + 1 : i + 2})
                indices.push_back(base + own[corner]);
    }
    batch.areas = begin->areas;
    batch.texture = begin->texture;
    batch.normalMap = begin->normalMap;
    // Without vertices the bounds are still infinite and their sum would be NaN, so an empty batch
    // gets a zero sphere.
    batch.centre = vertices.empty() ? glm::vec3(0.0f) : (low + high) * 0.5f;
    // Half the box's diagonal encloses every corner: a box of 2 by 2 by 1 has diagonal 3 and
    // radius 1.5.
    batch.radius = vertices.empty() ? 0.0f : glm::length(high - low) * 0.5f;
    batch.triangles = int(indices.size() / 3);
    // Being solid is part of the group, so the first piece speaks for all. Tiling is not, so every
    // piece has to be asked.
    batch.solid = std::get<3>(GroupOf(*begin));
    batch.tiled = std::any_of(begin, end, [](const BatchPiece& piece) { return piece.emissive.w > 0; });

    if (!batch.vao) {
        glGenVertexArrays(1, &batch.vao);
        glGenBuffers(1, &batch.vertices);
        glGenBuffers(1, &batch.indices);
    }
    glBindVertexArray(batch.vao);
    glBindBuffer(GL_ARRAY_BUFFER, batch.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MergedVertex)), vertices.data(), GL_STATIC_DRAW);
    auto stride = GLsizei(sizeof(MergedVertex));
    auto attribute = [&](GLuint location, GLint components, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, (void*)offset);
    };
    attribute(0, 3, offsetof(MergedVertex, position));
    attribute(1, 3, offsetof(MergedVertex, normal));
    attribute(2, 2, offsetof(MergedVertex, uv));
    attribute(kColorAttribute, 4, offsetof(MergedVertex, color));
    attribute(kEmissiveAttribute, 4, offsetof(MergedVertex, emissive));
    // The vertex array records this binding, so it must be bound here and unbound before another
    // index buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// Sets locations 3 to 6 and 7 to 9, which Build leaves without arrays, so GL feeds every vertex
// these constants. They belong to the context and not to a vertex array, so one call serves all
// batches until something else sets them.
void StaticBatches::BeginDrawing() {
    const glm::mat4 identity(1.0f);
    for (GLuint column = 0; column < 4; ++column)  // the model matrix
        glVertexAttrib4fv(kFirstModelAttribute + column, &identity[int(column)].x);
    for (GLuint column = 0; column < 3; ++column)  // the normal matrix
        glVertexAttrib4fv(kFirstModelAttribute + 4 + column, &identity[int(column)].x);
}

void StaticBatches::Draw(const Batch& batch) {
    if (!batch.vao || batch.triangles == 0) return;
    glBindVertexArray(batch.vao);
    glDrawElements(GL_TRIANGLES, batch.triangles * 3, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine
