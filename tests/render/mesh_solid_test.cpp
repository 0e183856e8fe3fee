#include "engine/render/mesh_solid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/mesh_shapes.h"

namespace {
using engine::MeshData;
using engine::MeshShape;
using engine::SolidFacing;

SolidFacing Facing(const MeshData& mesh) {
    std::vector<glm::vec3> positions;
    for (const auto& v : mesh.vertices) positions.push_back(v.position);
    return engine::FacingOfSolid(positions, mesh.indices);
}

// The box winds clockwise seen from outside and the round shapes the other
// way: each is taken as it comes. Turned inside out, the other way round.
TEST(MeshSolid, TheClosedShapesAreSolidAndAPlaneIsNot) {
    EXPECT_EQ(Facing(engine::BuildShape(MeshShape::Box)), SolidFacing::Clockwise);
    for (MeshShape shape : {MeshShape::Sphere, MeshShape::Cylinder})
        EXPECT_EQ(Facing(engine::BuildShape(shape)), SolidFacing::CounterClockwise) << int(shape);
    MeshData capsule = engine::BuildShape(MeshShape::Capsule, {0.6f, 2.0f, 0.6f});
    EXPECT_EQ(Facing(capsule), SolidFacing::CounterClockwise);
    for (std::size_t i = 0; i < capsule.indices.size(); i += 3) std::swap(capsule.indices[i], capsule.indices[i + 1]);
    EXPECT_EQ(Facing(capsule), SolidFacing::Clockwise);
    EXPECT_EQ(Facing(engine::BuildShape(MeshShape::Plane)), SolidFacing::NotSolid);
}

// What would show a hole or an inside if its back faces were skipped.
TEST(MeshSolid, AnOpenHalfTurnedOrBrokenBoxIsNot) {
    const MeshData box = engine::BuildShape(MeshShape::Box);
    MeshData open = box;
    open.indices.resize(open.indices.size() - 3);
    MeshData faceTurned = box;
    std::swap(faceTurned.indices[0], faceTurned.indices[1]);
    std::swap(faceTurned.indices[3], faceTurned.indices[4]);
    MeshData twice = box;
    twice.indices.insert(twice.indices.end(), box.indices.begin(), box.indices.end());
    MeshData outOfList = box;
    outOfList.indices[0] = std::uint32_t(box.vertices.size());
    for (const MeshData* mesh : {&open, &faceTurned, &twice, &outOfList})
        EXPECT_EQ(Facing(*mesh), SolidFacing::NotSolid) << mesh - &open;
    EXPECT_EQ(engine::FacingOfSolid({}, {}), SolidFacing::NotSolid);
}

}  // namespace
