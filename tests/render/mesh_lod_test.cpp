#include "engine/render/mesh_lod.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {
using engine::ChooseLevel;
using engine::SimplifiedLevels;

class MeshLodTest : public testing_support::EngineTest {};

// A hilly square of side 2 cut into cells x cells quads: two triangles each.
struct Grid {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};
Grid Hills(int cells) {
    Grid grid;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float u = 2.0f * float(x) / float(cells) - 1.0f, v = 2.0f * float(z) / float(cells) - 1.0f;
            grid.vertices.push_back({u, 0.2f * std::sin(3.0f * u) * std::cos(2.0f * v), v});
        }
    auto at = [&](int x, int z) { return std::uint32_t(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            for (std::uint32_t i : {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)})
                grid.indices.push_back(i);
    return grid;
}

// The corners of the box round the vertices a level uses.
std::pair<glm::vec3, glm::vec3> BoundsOf(const std::vector<glm::vec3>& vertices,
                                         const std::vector<std::uint32_t>& indices) {
    glm::vec3 low(INFINITY), high(-INFINITY);
    for (std::uint32_t i : indices) {
        low = glm::min(low, vertices[i]);
        high = glm::max(high, vertices[i]);
    }
    return {low, high};
}

TEST_F(MeshLodTest, ADenseMeshGetsAHalfAQuarterAndAnEighthWithinItsBoundsAndItsVertices) {
    Grid hills = Hills(120);  // 28,800 triangles
    const std::size_t triangles = hills.indices.size() / 3;
    auto levels = SimplifiedLevels(hills.vertices, hills.indices, "Hills");
    ASSERT_EQ(levels.size(), 3u);
    auto [low, high] = BoundsOf(hills.vertices, hills.indices);
    const float shares[] = {0.5f, 0.25f, 0.125f};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& level = levels[i];
        EXPECT_EQ(level.size() % 3, 0u);
        EXPECT_LE(level.size() / 3, std::size_t(float(triangles) * shares[i]));
        EXPECT_GT(level.size() / 3, 0u);
        for (std::uint32_t index : level) ASSERT_LT(index, hills.vertices.size());
        auto [levelLow, levelHigh] = BoundsOf(hills.vertices, level);
        EXPECT_LT(glm::length(levelLow - low), 0.02f);
        EXPECT_LT(glm::length(levelHigh - high), 0.02f);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MeshLodTest, SmallMeshesGetNoLevelsAndTrianglesNamingMissingVerticesAreLeftOutWithAnErrorLine) {
    Grid small = Hills(30);  // 1,800 triangles: within the budget
    EXPECT_TRUE(SimplifiedLevels(small.vertices, small.indices, "Small").empty());
    EXPECT_TRUE(SimplifiedLevels({}, {}, "Empty").empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    Grid broken = Hills(60);  // 7,200 triangles, one naming a vertex past the end, and a stray index
    broken.indices[4] = std::uint32_t(broken.vertices.size());
    broken.indices.push_back(0);
    auto levels = SimplifiedLevels(broken.vertices, broken.indices, "/Level1/Broken");
    ASSERT_FALSE(levels.empty());
    for (const auto& level : levels)
        for (std::uint32_t index : level) ASSERT_LT(index, broken.vertices.size());
    EXPECT_EQ(LoggedContaining(engine::LogLevel::Error, "/Level1/Broken: 1 triangles name a vertex"), 1);
}

// Radii on screen in pixels; the boundaries are at 150, 60 and 24, held 15%
// past either way.
TEST(MeshLevelTest, TheLevelFollowsThePixelsOnScreenAndHoldsALittlePastEachBoundary) {
    struct Case {
        float pixels;
        int levels, current, chosen;
    } cases[] = {
        {220, 4, 3, 0},       // near: the whole mesh, from any level
        {10, 4, 0, 3},        // far: the coarsest
        {90, 4, 0, 1},        // between
        {40, 4, 0, 2},        // and between the next two
        {140, 4, 0, 0},       // just under the first boundary: the whole mesh holds
        {140, 4, 1, 1},       // and so does the half
        {120, 4, 0, 1},       // well under it: the half
        {160, 4, 1, 1},       // just over: the half holds
        {190, 4, 1, 0},       // well over: the whole mesh
        {10, 2, 0, 1},        // only one coarser level
        {10, 1, 0, 0},        // none
        {10, 4, 7, 3},        // a level past the last is taken as the last
        {NAN, 4, 1, 1},       // no size: the level stays
        {INFINITY, 4, 3, 0},  // at the eye: the whole mesh
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels << " px from level " << c.current << " of " << c.levels);
        EXPECT_EQ(ChooseLevel(c.pixels, c.levels, c.current), c.chosen);
    }
}

// A view drawn at half its height shows a mesh on half the pixels.
TEST(MeshLevelTest, TheRadiusOnScreenIsInTheViewsOwnPixels) {
    const float full = engine::ProjectedRadius(1.0f, 4.0f, 60.0f, 720.0f);
    EXPECT_NEAR(full, 360.0f / (4.0f * std::tan(glm::radians(30.0f))), 0.01f);
    EXPECT_NEAR(engine::ProjectedRadius(1.0f, 4.0f, 60.0f, 360.0f), full / 2.0f, 0.01f);
    EXPECT_TRUE(std::isfinite(engine::ProjectedRadius(1.0f, 0.0f, 60.0f, 720.0f)));
}
}  // namespace
