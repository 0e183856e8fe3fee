#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/mesh_shapes.h"

namespace engine {

// The mesh file of one model part, little-endian: the magic "HFMESH\0\0",
// a version, the vertex and index counts, then all positions, all normals,
// all picture coordinates (floats) and the indices (32-bit, three a triangle).
namespace model_mesh {
constexpr std::string_view kMagic{"HFMESH\0\0", 8};
constexpr std::uint32_t kVersion = 1;
// Far above any imported part; a count past it is a damaged file.
constexpr std::uint32_t kMaxVertices = 1u << 20, kMaxIndices = 3u << 20;
}  // namespace model_mesh

std::string EncodeModelMesh(const MeshData& mesh);

// The mesh the bytes hold, or nothing with `error` saying what is wrong:
// the size must match the counts, every index name a vertex and every
// number be finite.
std::optional<MeshData> DecodeModelMesh(std::string_view bytes, std::string& error);

}  // namespace engine
