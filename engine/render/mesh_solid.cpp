#include "engine/render/mesh_solid.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {
namespace {
// How near, as a share of the mesh's size, two vertices count as one place:
// a seam computed twice round a circle does not land on the same float.
constexpr float kSamePlace = 1e-5f;

// One number per place, so faces that keep their own corners still meet.
std::vector<std::uint32_t> JoinedPlaces(std::span<const glm::vec3> positions) {
    glm::vec3 low(INFINITY), high(-INFINITY);
    for (const glm::vec3& p : positions) low = glm::min(low, p), high = glm::max(high, p);
    const float cell = std::max(glm::length(high - low), 1e-6f) * kSamePlace;
    std::map<std::tuple<long long, long long, long long>, std::uint32_t> places;
    std::vector<std::uint32_t> joined;
    joined.reserve(positions.size());
    for (const glm::vec3& p : positions) {
        glm::vec3 q = glm::round((p - low) / cell);
        auto key = std::tuple((long long)q.x, (long long)q.y, (long long)q.z);
        joined.push_back(places.emplace(key, std::uint32_t(places.size())).first->second);
    }
    return joined;
}
}  // namespace

SolidFacing FacingOfSolid(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices) {
    constexpr SolidFacing kNot = SolidFacing::NotSolid;
    if (indices.empty() || indices.size() % 3 != 0) return kNot;
    const std::vector<std::uint32_t> place = JoinedPlaces(positions);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
    edges.reserve(indices.size());
    double volume = 0.0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) return kNot;
        const std::uint32_t pa = place[a], pb = place[b], pc = place[c];
        if (pa == pb || pb == pc || pc == pa) continue;  // shows nothing
        edges.insert(edges.end(), {{pa, pb}, {pb, pc}, {pc, pa}});
        volume += double(glm::dot(positions[a], glm::cross(positions[b], positions[c])));
    }
    std::sort(edges.begin(), edges.end());
    // Each directed edge once, and its reverse once.
    if (std::adjacent_find(edges.begin(), edges.end()) != edges.end()) return kNot;
    for (const auto& [from, to] : edges)
        if (!std::binary_search(edges.begin(), edges.end(), std::pair(to, from))) return kNot;
    if (volume == 0.0) return kNot;
    return volume > 0.0 ? SolidFacing::CounterClockwise : SolidFacing::Clockwise;
}

}  // namespace engine
