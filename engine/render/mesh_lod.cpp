#include "engine/render/mesh_lod.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {
struct LevelGoal {
    float share;  // of the mesh's triangles
    float error;  // how far it may stray, as a share of the mesh's size
};
constexpr std::array<LevelGoal, 3> kLevelGoals{{{0.5f, 0.01f}, {0.25f, 0.03f}, {0.125f, 0.06f}}};
// A level kept must have at most this share of the finer one's triangles.
constexpr float kWorthwhile = 0.8f;

// Where one level gives way to the next, in pixels of radius on screen: the
// whole mesh while its radius is more than 150, and so on. The software
// renderer pays for every triangle in every pass, however small.
constexpr std::array<float, 3> kLevelBoundaries{150.0f, 60.0f, 24.0f};
constexpr float kHysteresis = 0.15f;
}  // namespace

std::vector<std::vector<std::uint32_t>> SimplifiedLevels(std::span<const glm::vec3> positions,
                                                         std::span<const std::uint32_t> indices, std::string_view owner,
                                                         int triangleBudget) {
    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size());
    std::size_t dropped = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= positions.size() || indices[i + 1] >= positions.size() ||
            indices[i + 2] >= positions.size()) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), indices.begin() + std::ptrdiff_t(i), indices.begin() + std::ptrdiff_t(i + 3));
    }
    if (dropped)
        Log::Error("Mesh of " + std::string(owner) + ": " + std::to_string(dropped) +
                   " triangles name a vertex that is not in its list; its levels of detail leave them out");
    std::vector<std::vector<std::uint32_t>> levels;
    std::size_t triangles = kept.size() / 3;
    if (triangles <= std::size_t(std::max(triangleBudget, 0))) return levels;

    const float* xyz = &positions[0].x;
    std::vector<std::uint32_t> joined(kept.size());
    meshopt_generateShadowIndexBuffer(joined.data(), kept.data(), kept.size(), xyz, positions.size(), sizeof(glm::vec3),
                                      sizeof(glm::vec3));
    std::size_t finer = kept.size();
    for (const LevelGoal& goal : kLevelGoals) {
        std::size_t target = std::size_t(float(triangles) * goal.share) * 3;
        std::vector<std::uint32_t> level(joined.size());
        level.resize(meshopt_simplify(level.data(), joined.data(), joined.size(), xyz, positions.size(),
                                      sizeof(glm::vec3), target, goal.error));
        if (level.empty() || float(level.size()) > float(finer) * kWorthwhile) break;
        finer = level.size();
        levels.push_back(std::move(level));
    }
    return levels;
}

int ChooseLevel(float pixels, int levels, int current) {
    int last = std::min(levels - 1, int(kLevelBoundaries.size()));
    if (last <= 0) return 0;
    if (std::isnan(pixels)) return std::clamp(current, 0, last);
    int level = std::clamp(current, 0, last);
    while (level < last && pixels < kLevelBoundaries[std::size_t(level)] * (1.0f - kHysteresis)) ++level;
    while (level > 0 && pixels > kLevelBoundaries[std::size_t(level - 1)] * (1.0f + kHysteresis)) --level;
    return level;
}

float ProjectedRadius(float radius, float distance, float fieldOfView, float viewHeight) {
    float halfHeight = std::max(distance, 1e-3f) * std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    return radius / halfHeight * 0.5f * viewHeight;
}

}  // namespace engine
