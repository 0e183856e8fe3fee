#pragma once
#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// An axis-aligned box in world space.
struct NavBounds {
    glm::vec3 min{1e30f};
    glm::vec3 max{-1e30f};

    bool empty() const { return min.x > max.x; }
    void Add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Add(const NavBounds& b) {
        if (!b.empty()) Add(b.min), Add(b.max);
    }
    bool OverlapsXZ(const NavBounds& b) const {
        return min.x <= b.max.x && max.x >= b.min.x && min.z <= b.max.z && max.z >= b.min.z;
    }
    bool ContainsXZ(const NavBounds& b) const {
        return min.x <= b.min.x && max.x >= b.max.x && min.z <= b.min.z && max.z >= b.max.z;
    }
};

// A box in world space, possibly turned, scaled or mirrored: its eight
// corners, corner i at +x when bit 0 is set, +y for bit 1, +z for bit 2.
struct NavBox {
    std::array<glm::vec3, 8> corners;
    // The four corners of each face, in order around it.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 1, 3, 2}, {4, 6, 7, 5}};

    static NavBox FromLocal(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec3& size);
    NavBounds bounds() const;
};

// What the navigation mesh is built from: walkable triangles (ground where
// their normal points up within the slope limit, counter-clockwise seen from
// above) and blocking boxes cut out of the walkable area.
class NavGeometry {
public:
    // Bad triangles (an index outside the vertices, a vertex that is not a
    // number) are reported and left out; the rest is kept.
    void AddTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices);
    void AddWalkableBox(const NavBox& box);
    void AddBlockingBox(const NavBox& box);
    void Append(const NavGeometry& other);

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<NavBox>& blockers() const { return blockers_; }
    int triangleCount() const { return int(indices_.size() / 3); }
    bool hasWalkable() const { return !indices_.empty(); }
    NavBounds bounds() const;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
    std::vector<NavBox> blockers_;
};

}  // namespace engine
