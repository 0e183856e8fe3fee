#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <span>

namespace engine {

// How a solid mesh's triangles wind, seen from outside.
enum class SolidFacing { NotSolid, CounterClockwise, Clockwise };

// Whether a mesh's triangles close round an inside: every edge is shared by
// exactly two triangles that run it in opposite directions. Only then can a
// renderer skip the faces turned away from its view, for they never show
// from outside; which way the faces turned to it wind is the sign of the
// enclosed volume. Vertices at one place count as one, and triangles that
// collapse to a line are passed over; one that names a vertex not in the
// list makes it not solid.
SolidFacing FacingOfSolid(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices);

// The facing of a solid placed turned inside out (mirrored).
inline SolidFacing Mirrored(SolidFacing facing) {
    if (facing == SolidFacing::NotSolid) return facing;
    return facing == SolidFacing::Clockwise ? SolidFacing::CounterClockwise : SolidFacing::Clockwise;
}

}  // namespace engine
