/*
 * Generates vertex and index lists for the primitive shapes and turns a component's own listed
 * triangles into a drawable mesh. BuildShape picks a builder; flat faces go through AddQuad and
 * round ones through AddRevolution, which sweeps a profile about Y. Both append to the mesh they
 * are given and offset their indices by the vertices already there, so one shape can be put
 * together from several calls. ShapeScale has to agree with BuildShape on which shapes are not to
 * be scaled by `size`.
 */
#include "engine/render/mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {
constexpr int kSegments = 24;
// Must stay even: Capsule splits its profile at kRings / 2, which is the equator only then.
constexpr int kRings = 12;

void AddQuad(MeshData& mesh, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
    auto base = std::uint32_t(mesh.vertices.size());
    // u and v are half the quad's sides, and their order decides which way it faces: for Box's +Z
    // face, v = (0, h, 0) and u = (-h, 0, 0) give a normal along +Z. The indices below run
    // clockwise seen from the side the normal points to.
    glm::vec3 normal = glm::normalize(glm::cross(v, u));
    mesh.vertices.push_back({centre - u - v, normal, {0, 0}});
    mesh.vertices.push_back({centre + u - v, normal, {1, 0}});
    mesh.vertices.push_back({centre + u + v, normal, {1, 1}});
    mesh.vertices.push_back({centre - u + v, normal, {0, 1}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

MeshData Box() {
    MeshData mesh;
    const float h = 0.5f;
    AddQuad(mesh, {0, 0, h}, {-h, 0, 0}, {0, h, 0});
    AddQuad(mesh, {0, 0, -h}, {h, 0, 0}, {0, h, 0});
    AddQuad(mesh, {h, 0, 0}, {0, 0, h}, {0, h, 0});
    AddQuad(mesh, {-h, 0, 0}, {0, 0, -h}, {0, h, 0});
    AddQuad(mesh, {0, h, 0}, {h, 0, 0}, {0, 0, h});
    AddQuad(mesh, {0, -h, 0}, {-h, 0, 0}, {0, 0, h});
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    AddQuad(mesh, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
    return mesh;
}

// Rings of a surface of revolution about Y: radius and height per ring.
void AddRevolution(MeshData& mesh, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals) {
    auto base = std::uint32_t(mesh.vertices.size());
    for (size_t r = 0; r < profile.size(); ++r) {
        // One vertex more than there are segments: the last stands where the first does but has u
        // = 1, so the picture does not run backwards across the seam.
        for (int s = 0; s <= kSegments; ++s) {
            float a = glm::two_pi<float>() * float(s) / kSegments;
            glm::vec3 dir{std::cos(a), 0.0f, std::sin(a)};
            glm::vec3 position = dir * profile[r].x + glm::vec3(0, profile[r].y, 0);
            glm::vec3 normal = dir * normals[r].x + glm::vec3(0, normals[r].y, 0);
            float len = glm::length(normal);
            // The v coordinate divides by the ring count less one, so a profile needs at least two
            // rings.
            mesh.vertices.push_back({position,
                                     len > 0 ? normal / len : glm::vec3(0, 1, 0),
                                     {float(s) / kSegments, float(r) / float(profile.size() - 1)}});
        }
    }
    const auto row = std::uint32_t(kSegments + 1);
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (std::uint32_t s = 0; s < std::uint32_t(kSegments); ++s) {
            // The same segment on this ring and the next. With a profile that runs from the bottom
            // centre to the top centre, the triangles wind counter-clockwise seen from outside.
            std::uint32_t a = base + r * row + s, b = a + row;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) mesh.indices.push_back(i);
        }
    }
}

MeshData Sphere() {
    MeshData mesh;
    std::vector<glm::vec2> profile, normals;
    for (int r = 0; r <= kRings; ++r) {
        float a = glm::pi<float>() * float(r) / kRings - glm::half_pi<float>();
        // A point on the unit circle is its own normal; half of it is the position, which gives a
        // diameter of 1.
        normals.push_back({std::cos(a), std::sin(a)});
        profile.push_back(normals.back() * 0.5f);
    }
    AddRevolution(mesh, profile, normals);
    return mesh;
}

MeshData Cylinder() {
    MeshData mesh;
    // Bottom, side and top are swept apart so that each rim has vertices of its own for both
    // normals; shared ones would shade the edge as if it were round.
    AddRevolution(mesh, {{0, -0.5f}, {0.5f, -0.5f}}, {{0, -1}, {0, -1}});
    AddRevolution(mesh, {{0.5f, -0.5f}, {0.5f, 0.5f}}, {{1, 0}, {1, 0}});
    AddRevolution(mesh, {{0.5f, 0.5f}, {0, 0.5f}}, {{0, 1}, {0, 1}});
    return mesh;
}

MeshData Capsule(const glm::vec3& size) {
    float radius = 0.5f * std::max(size.x, size.z);
    // For size (1, 2, 1) the radius is 0.5 and halfBody 0.5, so the tips reach y = -1 and 1. A
    // size lower than it is wide gives halfBody 0: a sphere, taller than size.y.
    float halfBody = std::max(0.0f, 0.5f * size.y - radius);
    std::vector<glm::vec2> profile, normals;
    // Lower cap to the equator, then the upper cap from it: the body is the
    // band between the two equator rings.
    for (int r = 0; r <= kRings; ++r) {
        float a = glm::pi<float>() * float(r) / kRings - glm::half_pi<float>();
        glm::vec2 n{std::cos(a), std::sin(a)};
        if (r == kRings / 2) {
            profile.push_back({radius, -halfBody});
            normals.push_back(n);
        }
        profile.push_back({n.x * radius, n.y * radius + (r < kRings / 2 ? -halfBody : halfBody)});
        normals.push_back(n);
    }
    MeshData mesh;
    AddRevolution(mesh, profile, normals);
    return mesh;
}
}  // namespace

MeshData BuildShape(MeshShape shape, const glm::vec3& size) {
    switch (shape) {
        case MeshShape::Box:
            return Box();
        case MeshShape::Plane:
            return Plane();
        case MeshShape::Sphere:
            return Sphere();
        case MeshShape::Cylinder:
            return Cylinder();
        case MeshShape::Capsule:
            return Capsule(size);
        case MeshShape::Mesh:
            break;
    }
    // A Mesh has no form of its own here and comes back empty; its triangles go through
    // BuildCustomMesh.
    return {};
}

glm::vec3 ShapeScale(MeshShape shape, const glm::vec3& size) {
    // A capsule already has `size` built in, so scaling it again would apply it twice.
    return shape == MeshShape::Capsule || shape == MeshShape::Mesh ? glm::vec3(1.0f) : size;
}

MeshData BuildCustomMesh(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                         std::string_view owner) {
    MeshData mesh;
    // Left-over indices make no triangle: of 7, the loop reads 6 and the last is only reported.
    bool reported = indices.size() % 3 != 0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        int i[3] = {indices[t], indices[t + 1], indices[t + 2]};
        bool valid = true;
        for (int k : i) valid = valid && k >= 0 && size_t(k) < vertices.size();
        if (!valid) {
            reported = true;
            continue;
        }
        glm::vec3 a = vertices[size_t(i[0])], b = vertices[size_t(i[1])], c = vertices[size_t(i[2])];
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // A triangle without area has no direction of its own; up stands in, as dividing by zero
        // would give NaN.
        n = len > 0 ? n / len : glm::vec3(0, 1, 0);
        auto base = std::uint32_t(mesh.vertices.size());
        // Corners are copied for each triangle, even where the list shares them, since a flat
        // normal belongs to one face.
        mesh.vertices.push_back({a, n, {0, 0}});
        mesh.vertices.push_back({b, n, {1, 0}});
        mesh.vertices.push_back({c, n, {0, 1}});
        for (std::uint32_t k : {0u, 1u, 2u}) mesh.indices.push_back(base + k);
    }
    if (reported)
        Log::Error("MeshRenderer on " + std::string(owner) + ": " + std::to_string(indices.size()) + " indices into " +
                   std::to_string(vertices.size()) +
                   " vertices are not whole triangles of listed vertices; the bad ones are not drawn");
    return mesh;
}

}  // namespace engine
