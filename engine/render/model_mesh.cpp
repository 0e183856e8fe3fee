/*
 * Writes a mesh to the bytes of a model file and reads it back with checks. Both directions must
 * keep the same order: magic, three header numbers, then positions, normals, picture coordinates
 * and indices, with no padding between. Decoding checks the header and the exact size before it
 * copies anything, then checks the copied values, and hands out a mesh only when all of it passed.
 */
#include "engine/render/model_mesh.h"

#include <cmath>
#include <cstring>

namespace engine {
namespace {
constexpr std::size_t kHeaderSize = model_mesh::kMagic.size() + 3 * sizeof(std::uint32_t);
constexpr std::size_t kFloatsPerVertex = 3 + 3 + 2;

// Copies memory as it stands, so the bytes are in the machine's own order; the format's
// little-endian order comes from a little-endian host.
void Put(std::string& out, const void* data, std::size_t size) { out.append(static_cast<const char*>(data), size); }

std::uint32_t U32At(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Copied rather than read through a cast pointer, since `at` need not be aligned. The caller
    // makes sure four bytes are there.
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}
}  // namespace

std::string EncodeModelMesh(const MeshData& mesh) {
    // The view carries its length, so the two zero bytes at the end of the magic are kept.
    std::string out(model_mesh::kMagic);
    std::uint32_t header[3] = {model_mesh::kVersion, std::uint32_t(mesh.vertices.size()),
                               std::uint32_t(mesh.indices.size())};
    Put(out, header, sizeof header);
    for (const MeshVertex& v : mesh.vertices) Put(out, &v.position, sizeof v.position);
    for (const MeshVertex& v : mesh.vertices) Put(out, &v.normal, sizeof v.normal);
    for (const MeshVertex& v : mesh.vertices) Put(out, &v.uv, sizeof v.uv);
    Put(out, mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
    return out;
}

std::optional<MeshData> DecodeModelMesh(std::string_view bytes, std::string& error) {
    if (bytes.size() < kHeaderSize || bytes.substr(0, model_mesh::kMagic.size()) != model_mesh::kMagic) {
        error = "not a mesh file";
        return std::nullopt;
    }
    std::size_t at = model_mesh::kMagic.size();
    std::uint32_t version = U32At(bytes, at), vertexCount = U32At(bytes, at + 4), indexCount = U32At(bytes, at + 8);
    if (version != model_mesh::kVersion) {
        error = "mesh file version " + std::to_string(version) + " is not " + std::to_string(model_mesh::kVersion);
        return std::nullopt;
    }
    if (indexCount == 0) {
        error = "mesh file holds no triangles";
        return std::nullopt;
    }
    // Checked before the size is worked out, so the sum below stays small enough not to overflow.
    if (vertexCount > model_mesh::kMaxVertices || indexCount > model_mesh::kMaxIndices || indexCount % 3 != 0) {
        error = "mesh file counts " + std::to_string(vertexCount) + " vertices, " + std::to_string(indexCount) +
                " indices: out of range";
        return std::nullopt;
    }
    // One triangle with three vertices takes 20 + 3 * 32 + 3 * 4 = 128 bytes. Since the size must
    // match exactly, the copies below cannot run past the end.
    std::size_t expected = kHeaderSize + std::size_t(vertexCount) * kFloatsPerVertex * sizeof(float) +
                           std::size_t(indexCount) * sizeof(std::uint32_t);
    if (bytes.size() != expected) {
        error = "mesh file is " + std::to_string(bytes.size()) + " bytes, its counts say " + std::to_string(expected);
        return std::nullopt;
    }
    MeshData mesh;
    mesh.vertices.resize(vertexCount);
    const char* p = bytes.data() + kHeaderSize;
    // Fills one member across all vertices and moves `p` on, so the calls must follow the file's
    // order; the indices start where the last one stops.
    auto read = [&](auto member) {
        for (MeshVertex& v : mesh.vertices) {
            std::memcpy(&(v.*member), p, sizeof(v.*member));
            p += sizeof(v.*member);
        }
    };
    read(&MeshVertex::position);
    read(&MeshVertex::normal);
    read(&MeshVertex::uv);
    mesh.indices.resize(indexCount);
    std::memcpy(mesh.indices.data(), p, indexCount * sizeof(std::uint32_t));
    for (const MeshVertex& v : mesh.vertices)
        for (float f : {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.uv.x, v.uv.y})
            if (!std::isfinite(f)) {
                error = "mesh file holds a number that is not finite";
                return std::nullopt;
            }
    for (std::uint32_t index : mesh.indices)
        if (index >= vertexCount) {
            error = "mesh file index " + std::to_string(index) + " is past its " + std::to_string(vertexCount) +
                    " vertices";
            return std::nullopt;
        }
    return mesh;
}

}  // namespace engine
