#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Meshes of more triangles than this get simplified levels of detail.
constexpr int kLodTriangleBudget = 2000;

// Coarser index lists over the same vertices, built once: about a half, a
// quarter and an eighth of the mesh's triangles, as far as each may stray
// from the mesh by a small share of its size (so a level may stop short of
// its share). None
// for a mesh within the budget, nor for a level that would save little.
// Vertices at one place are joined first, so a mesh whose faces keep their
// own corners simplifies too. Triangles naming a vertex not in the list are
// left out with one error line naming `owner`.
std::vector<std::vector<std::uint32_t>> SimplifiedLevels(std::span<const glm::vec3> positions,
                                                         std::span<const std::uint32_t> indices, std::string_view owner,
                                                         int triangleBudget = kLodTriangleBudget);

// The level to draw for a mesh of `levels` (the whole mesh is level 0)
// whose radius on screen is `pixels`, drawn at `current` last frame: a view
// drawn at a fraction of its size shows fewer pixels, so it takes coarser
// levels too. A level holds a little past its boundary, so a mesh at one
// does not flicker.
int ChooseLevel(float pixels, int levels, int current);

// A sphere's radius on screen in pixels, for a view `viewHeight` pixels high
// whose vertical field is `fieldOfView` degrees.
float ProjectedRadius(float radius, float distance, float fieldOfView, float viewHeight);

}  // namespace engine
