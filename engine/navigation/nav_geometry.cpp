/*
 * Gathers world-space input for the mesh build: walkable triangles in one shared vertex and index
 * list, and blocking boxes kept whole beside them. Input is checked as it is added, so the index
 * list refers only to existing, finite vertices. Indices are shifted by the number of vertices
 * already stored, which lets several sources and whole geometries be joined.
 */
#include "engine/navigation/nav_geometry.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

glm::vec3 Centre(const NavBox& box) {
    glm::vec3 sum(0.0f);
    for (auto& c : box.corners) sum += c;
    return sum / 8.0f;
}

}  // namespace

// Bits of i pick the signs: for size (2, 4, 6) around the origin, corner 5 has bits 0 and 2 set
// and lies at (1, -2, 3) before the transform. A negative size gives the same box as a positive
// one.
NavBox NavBox::FromLocal(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec3& size) {
    NavBox box;
    glm::vec3 half = glm::abs(size) * 0.5f;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 local =
            center + glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        box.corners[i] = glm::vec3(localToWorld * glm::vec4(local, 1.0f));
    }
    return box;
}

NavBounds NavBox::bounds() const {
    NavBounds b;
    for (auto& c : corners) b.Add(c);
    return b;
}

void NavGeometry::AddTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices) {
    if (indices.size() % 3 != 0)
        Log::Error("Navigation geometry: " + std::to_string(indices.size()) +
                   " triangle indices are not a whole number of triangles; the last ones are left out");
    int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    int count = int(vertices.size());
    // Seven indices give triangles at t = 0 and 3; t = 6 fails the test, so the odd index is never
    // read.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        bool good = true;
        for (size_t k = t; k < t + 3; ++k) {
            if (indices[k] < 0 || indices[k] >= count) {
                Log::Error("Navigation geometry: triangle " + std::to_string(t / 3) + " uses vertex " +
                           std::to_string(indices[k]) + " of " + std::to_string(count) + "; left out");
                good = false;
            } else if (!Finite(vertices[size_t(indices[k])])) {
                Log::Error("Navigation geometry: triangle " + std::to_string(t / 3) +
                           " has a vertex that is not a number; left out");
                good = false;
            }
            if (!good) break;
        }
        if (good)
            for (size_t k = t; k < t + 3; ++k) indices_.push_back(base + indices[k]);
    }
}

void NavGeometry::AddWalkableBox(const NavBox& box) {
    // All corners are checked before anything is stored, so a refused box leaves no partial
    // geometry.
    for (auto& c : box.corners)
        if (!Finite(c)) return Log::Error("Navigation geometry: a walkable box is not a number; left out");
    int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), box.corners.begin(), box.corners.end());
    glm::vec3 centre = Centre(box);
    // Outward faces whatever the transform did (mirroring flips the winding).
    for (auto& face : NavBox::kFaces) {
        const glm::vec3 &a = box.corners[face[0]], &b = box.corners[face[1]], &c = box.corners[face[2]],
                        &d = box.corners[face[3]];
        // The normal must point away from the box's centre. On an untransformed box, face 1, 5, 7,
        // 3 at +x has its normal toward -x, so it becomes 1, 3, 7, 5 and splits into 1, 3, 7 and
        // 1, 7, 5. A flat box gives zero and keeps the listed order.
        bool outward = glm::dot(glm::cross(b - a, c - a), (a + b + c + d) * 0.25f - centre) >= 0.0f;
        int order[4] = {face[0], face[1], face[2], face[3]};
        if (!outward) std::swap(order[1], order[3]);
        for (int tri : {0, 1}) {
            indices_.push_back(base + order[0]);
            indices_.push_back(base + order[1 + tri]);
            indices_.push_back(base + order[2 + tri]);
        }
    }
}

void NavGeometry::AddBlockingBox(const NavBox& box) {
    for (auto& c : box.corners)
        if (!Finite(c)) return Log::Error("Navigation geometry: a blocking box is not a number; left out");
    blockers_.push_back(box);
}

void NavGeometry::Append(const NavGeometry& other) {
    int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (int i : other.indices_) indices_.push_back(base + i);
    blockers_.insert(blockers_.end(), other.blockers_.begin(), other.blockers_.end());
}

// Goes through the indices because vertices of left-out triangles stay in the list and may not be
// finite.
NavBounds NavGeometry::bounds() const {
    NavBounds b;
    for (int i : indices_) b.Add(vertices_[size_t(i)]);
    for (auto& box : blockers_) b.Add(box.bounds());
    return b;
}

}  // namespace engine
