/*
 * Opens small scenes written as JSON and checks how agents walk on the navigation mesh built from
 * marked colliders. Box and Walker make the scene objects, the NavigationTest fixture registers
 * the component types and opens the scene, and Walk then steps game time in fixed frames until the
 * agent has neither a path nor a pending one. The outcome is read from the agent's position, its
 * path state and the captured log. A scene with an object named Walker must be open before
 * walker(), where() or Walk is used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_components.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_components.h"
#include "tests/support/engine_fixture.h"

using engine::LogLevel;
using engine::NavMeshAgent;
using json = nlohmann::json;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kNear = 0.1f;       // arrival, give or take the arrival tolerance
constexpr float kMeshCell = 0.25f;  // where the mesh's edge lies, give or take a sample

// Position is the centre and size the full extent, so a wall of height 3 stands on the floor when
// its y is 1.5. The collider comes first in the components array and the NavMeshSource second; a
// test that edits them by index depends on this order.
json Box(const std::string& name, const std::string& mode, glm::vec3 position, glm::vec3 size, bool active = true) {
    return {{"name", name},
            {"active", active},
            {"position", {position.x, position.y, position.z}},
            {"components",
             {{{"type", "BoxCollider"}, {"fields", {{"size", {size.x, size.y, size.z}}}}},
              {{"type", "NavMeshSource"}, {"fields", {{"mode", mode}}}}}}};
}

// Speed is written last, so a speed passed in fields is replaced by 4.
json Walker(glm::vec3 position, float yaw = 0.0f, json fields = json::object()) {
    fields["speed"] = 4.0f;
    return {{"name", "Walker"},
            {"position", {position.x, position.y, position.z}},
            {"rotation", {0, yaw, 0}},
            {"components", {{{"type", "NavMeshAgent"}, {"fields", fields}}}}};
}

// A 20 x 20 floor, its top at height 0, spanning -10..10 on x and z.
json Floor() { return Box("Floor", "Walkable", {0, -0.1f, 0}, {20, 0.2f, 20}); }

class NavigationTest : public testing_support::EngineTest {
protected:
    NavigationTest() {
        engine::RegisterPhysicsComponents(engine->registry());
        engine::RegisterNavigationComponents(engine->registry());
    }

    void Open(json objects) { OpenJson(json{{"objects", std::move(objects)}}); }
    engine::NavigationWorld& world() { return engine->GetSystem<engine::NavigationWorld>(); }
    NavMeshAgent& walker() { return *Object("/Walker")->GetComponent<NavMeshAgent>(); }
    glm::vec3 where() { return Object("/Walker")->transform().position(); }

    // Steps game time until the walker has nowhere left to go; false if it
    // still walks after `seconds`.
    bool Walk(float seconds, const std::function<void()>& eachFrame = {}) {
        // Walk(10) allows about 600 frames. The callback runs after the step and before the check
        // for arrival, so it also sees the last frame. A pending path counts as walking: right
        // after SetDestination there is no path yet, and the loop could otherwise end on its first
        // frame.
        for (int frame = 0; frame < int(seconds / kFrame); ++frame) {
            engine->Step(kFrame);
            if (eachFrame) eachFrame();
            if (!walker().hasPath() && !walker().pathPending()) return true;
        }
        return false;
    }
};

// A wall from x -6 to 6 across z = 0, there at load or switched on later.
class WallTest : public NavigationTest, public ::testing::WithParamInterface<bool> {};

// With false the wall is still inactive during the first frame, so the path comes out right only
// if the mesh follows the later switch.
TEST_P(WallTest, PathGoesAroundTheWallToTheGoal) {
    bool wallAtLoad = GetParam();
    Open({Floor(), Box("Wall", "Blocking", {0, 1.5f, 0}, {12, 3, 0.4f}, wallAtLoad), Walker({0, 0, -5})});
    Frames(1);
    if (!wallAtLoad) {
        Object("/Wall")->SetActive(true);
        Frames(1);
    }
    ASSERT_TRUE(walker().SetDestination({0, 0, 5}));

    glm::vec3 before = where();
    bool crossedBesideTheWall = true;
    ASSERT_TRUE(Walk(20, [&] {
        glm::vec3 now = where();
        // A change of sign in z means this frame crossed the line of the wall, and there x must
        // lie beyond its ends at -6 and 6. The &= keeps a bad crossing from being forgotten after
        // a good one.
        if ((before.z < 0) != (now.z < 0)) crossedBesideTheWall &= std::abs(now.x) > 6.0f;
        before = now;
    }));
    EXPECT_TRUE(crossedBesideTheWall);
    EXPECT_LT(glm::distance(where(), glm::vec3(0, 0, 5)), kNear);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(WallThereAtLoadOrLater, WallTest, ::testing::Bool());

class ArrivalTest : public NavigationTest, public ::testing::WithParamInterface<float> {};

TEST_P(ArrivalTest, ArrivalStopsTheAgentDeadWithinItsStoppingDistance) {
    float stoppingDistance = GetParam();
    Open({Floor(), Walker({0, 0, -8}, 0, {{"stoppingDistance", stoppingDistance}})});
    walker().SetDestination({0, 0, 8});
    EXPECT_TRUE(walker().pathPending());
    EXPECT_EQ(walker().remainingDistance(), std::numeric_limits<float>::infinity());

    float fastest = 0.0f;
    ASSERT_TRUE(Walk(10, [&] { fastest = std::max(fastest, glm::length(walker().velocity())); }));
    EXPECT_GT(fastest, 3.0f);
    EXPECT_LE(fastest, 4.0f + 1e-3f);
    EXPECT_EQ(walker().velocity(), glm::vec3(0));
    EXPECT_EQ(walker().remainingDistance(), 0.0f);
    float off = glm::distance(where(), glm::vec3(0, 0, 8));
    // With a stopping distance of 2 the agent must stand 1.9 to 2.1 m from the goal. With 0 the
    // lower bound is -0.1, so the upper one decides.
    EXPECT_LE(off, stoppingDistance + kNear);
    EXPECT_GE(off, stoppingDistance - kNear);

    glm::vec3 stood = where();
    Frames(30);
    EXPECT_EQ(walker().velocity(), glm::vec3(0));
    EXPECT_EQ(where(), stood);
}

INSTANTIATE_TEST_SUITE_P(StoppingDistances, ArrivalTest, ::testing::Values(0.0f, 2.0f));

// Half a turn at 90 degrees per second takes 2 seconds and 16 m at speed 4 take at least 4, so the
// turn ends before the walk does. One frame may turn the agent by 90 / 60 = 1.5 degrees, plus a
// little for rounding.
TEST_F(NavigationTest, AgentTurnsTowardItsMotionAtItsAngularSpeed) {
    Open({Floor(), Walker({0, 0, -8}, 180, {{"angularSpeed", 90.0f}})});  // facing away from the goal
    walker().SetDestination({0, 0, 8});
    float turnsMost = 0.0f;
    glm::vec3 facing = Object("/Walker")->transform().forward();
    Walk(10, [&] {
        glm::vec3 now = Object("/Walker")->transform().forward();
        // Rounding can lift the dot product of two unit vectors just above 1, where acos gives
        // NaN; std::max would then skip that frame unnoticed.
        turnsMost = std::max(turnsMost, glm::degrees(std::acos(std::min(1.0f, glm::dot(facing, now)))));
        facing = now;
    });
    EXPECT_LE(turnsMost, 90.0f * kFrame + 0.01f);
    EXPECT_GT(glm::dot(facing, glm::vec3(0, 0, 1)), 0.99f);
}

TEST_F(NavigationTest, DeactivatedAgentLeavesTheCrowdAndRejoinsWhereItIsPut) {
    Open({Floor(), Walker({0, 0, -8})});
    walker().SetDestination({0, 0, 8});
    Seconds(1);
    ASSERT_EQ(world().agentCount(), 1);

    Object("/Walker")->SetActive(false);
    EXPECT_EQ(world().agentCount(), 0);
    EXPECT_EQ(walker().velocity(), glm::vec3(0));
    glm::vec3 left = where();
    Seconds(1);
    EXPECT_EQ(where(), left);

    // The transform set while the object is inactive decides where the agent rejoins, not the
    // place where it left the crowd.
    Object("/Walker")->transform().SetPosition({5, 0, 0});
    Object("/Walker")->SetActive(true);
    EXPECT_EQ(world().agentCount(), 1);
    EXPECT_LT(glm::distance(where(), glm::vec3(5, 0, 0)), 0.01f);
    ASSERT_TRUE(Walk(10));  // the destination it had is still its goal
    EXPECT_LT(glm::distance(where(), glm::vec3(0, 0, 8)), kNear);

    walker().SetDestination({-5, 0, -5});
    ASSERT_TRUE(Walk(10));
    EXPECT_LT(glm::distance(where(), glm::vec3(-5, 0, -5)), kNear);
}

// A house shown together with its dog: the dog waits for its ground to be
// built and walks on it, with no warning; one far from any ground is warned of.
TEST_F(NavigationTest, AnAgentShownWithItsGroundWaitsForItAndOnlyOneOffTheMeshIsWarnedOf) {
    json dog = Walker({40, 0, 0});
    dog["active"] = false;
    json stray = Walker({200, 0, 200});
    stray["name"] = "Stray";
    stray["active"] = false;
    // The two floors are islands: Floor covers x -10 to 10, FarFloor 30 to 50. The first frame
    // runs without FarFloor, so the dog appears together with ground that is new to the mesh.
    Open({Floor(), Box("FarFloor", "Walkable", {40, -0.1f, 0}, {20, 0.2f, 20}, false), dog, stray});
    Frames(1);
    Object("/FarFloor")->SetActive(true);
    Object("/Walker")->SetActive(true);
    walker().SetDestination({40, 0, 8});
    ASSERT_TRUE(Walk(10));
    EXPECT_LT(glm::distance(where(), glm::vec3(40, 0, 8)), kNear);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    Object("/Stray")->SetActive(true);
    Frames(2);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning, "NavMeshAgent on \"/Stray\" is not close enough to the navigation mesh"),
        1);
}

TEST_F(NavigationTest, WarpPutsTheAgentOnTheMeshAndForgetsItsDestination) {
    Open({Floor(), Walker({0, 0, -8})});
    walker().SetDestination({0, 0, 8});
    Seconds(0.5f);
    ASSERT_TRUE(walker().Warp({3, 2, 3}));  // above the floor: set down on it
    EXPECT_LT(glm::distance(where(), glm::vec3(3, 0, 3)), kNear);
    EXPECT_FALSE(walker().hasPath());
    EXPECT_EQ(walker().remainingDistance(), 0.0f);
    Seconds(1);
    EXPECT_LT(glm::distance(where(), glm::vec3(3, 0, 3)), kNear) << "and it stays there";

    EXPECT_FALSE(walker().Warp({100, 0, 100}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "NavMeshAgent on \"/Walker\" cannot be warped: no navigation mesh near the point"));
    EXPECT_LT(glm::distance(where(), glm::vec3(3, 0, 3)), kNear);
}

// Only the solid colliders of marked objects shape the mesh: a wall with no
// mark, or a marked one that is only a trigger, is walked straight through.
TEST_F(NavigationTest, OnlyMarkedSolidCollidersShapeTheMesh) {
    json plain = Box("Plain", "Blocking", {0, 1.5f, -2}, {20, 3, 0.4f});
    plain["components"].erase(1);
    json ghost = Box("Ghost", "Blocking", {0, 1.5f, 2}, {20, 3, 0.4f});
    ghost["components"][0]["fields"]["isTrigger"] = true;
    // Ground given as a triangle mesh, turned and moved by its object.
    json ground = {{"name", "Ground"},
                   {"position", {0, 0, 0}},
                   {"rotation", {0, 90, 0}},
                   {"components",
                    {{{"type", "MeshCollider"},
                      {"fields",
                       {{"vertices", {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}}},
                        {"triangles", {0, 1, 2, 0, 2, 3}}}}},
                     {{"type", "NavMeshSource"}, {"fields", {{"mode", "Walkable"}}}}}}};
    Open({ground, plain, ghost, Walker({0, 0, -6})});
    walker().SetDestination({0, 0, 6});
    Frames(2);
    EXPECT_NEAR(walker().remainingDistance(), 12.0f, kNear);
    ASSERT_TRUE(Walk(10));
    EXPECT_LT(glm::distance(where(), glm::vec3(0, 0, 6)), kNear);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "NavMeshSource on \"/Ghost\" has no solid collider; it adds nothing to the navigation mesh"));
}

// The refusal is checked before any frame is stepped, as it comes with opening the scene. An agent
// without a mesh must then stay exactly in place, even with a destination set.
TEST_F(NavigationTest, GroundTooLargeForTheMeshIsRefusedWithALogLine) {
    Open({Box("Plain", "Walkable", {0, -0.1f, 0}, {1e7f, 0.2f, 1e7f}), Walker({0, 0, 0})});
    EXPECT_FALSE(world().hasNavMesh());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Navigation area of 10000000 x 10000000 m needs more than 16384 tiles; no navigation "
                             "mesh is built"));
    walker().SetDestination({5, 0, 5});
    Frames(5);
    EXPECT_EQ(where(), glm::vec3(0));
}

struct OffMeshCase {
    const char* name;
    glm::vec3 destination;
    glm::vec3 nearest;  // the floor's edge keeps the agent radius (0.3) clear
};

void PrintTo(const OffMeshCase& c, std::ostream* os) { *os << c.name; }

class OffMeshTest : public NavigationTest, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(OffMeshTest, DestinationOffTheMeshEndsAtTheNearestPointOnIt) {
    // A pillar 2 x 2 standing at x 4..6, z 4..6.
    Open({Floor(), Box("Pillar", "Blocking", {5, 1, 5}, {2, 2, 2}), Walker({0, 0, 0})});
    ASSERT_TRUE(walker().SetDestination(GetParam().destination));
    ASSERT_TRUE(Walk(20));
    EXPECT_LT(glm::distance(where(), GetParam().nearest), kMeshCell);
    EXPECT_EQ(walker().velocity(), glm::vec3(0));
}

// From x 5.9 the pillar's face at x 6 is 0.1 m away and its other faces 1 m or more, so the
// nearest ground is on that side. The lambda's names become part of the test names and must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Destinations, OffMeshTest,
                         ::testing::Values(OffMeshCase{"PastTheFloorsEdge", {40, 0, 2}, {9.7f, 0, 2}},
                                           OffMeshCase{"HighAboveTheFloor", {-3, 50, 3}, {-3, 0, 3}},
                                           OffMeshCase{"InsideAPillar", {5.9f, 0, 5}, {6.3f, 0, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, TriangleSoupIsWalkableAndBadPartsAreReportedAndSkipped) {
    // A brace list with a single json value may be taken as a copy of that value, so json::array
    // spells out the array of one.
    Open(json::array({Walker({1, 0, 1})}));  // no sources: nothing to stand on yet
    EXPECT_FALSE(world().hasNavMesh());
    EXPECT_TRUE(walker().SetDestination({9, 0, 9}));  // kept until there is ground

    float nan = std::numeric_limits<float>::quiet_NaN();
    engine::NavGeometry soup;
    // The first two triangles make a 10 x 10 square. Triangle 2 names vertex 99 although the
    // indices end at 4, and triangle 3 uses vertex 4 with its NaN. Each bad triangle is dropped
    // alone and the rest is kept.
    soup.AddTriangles({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}, {nan, 0, 0}},
                      {0, 1, 2, 0, 2, 3, 0, 2, 99, 0, 4, 1});
    EXPECT_EQ(soup.triangleCount(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Navigation geometry: triangle 2 uses vertex 99 of 5; left out"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Navigation geometry: triangle 3 has a vertex that is not a number; left out"));
    world().SetExtraGeometry(soup);

    // The destination was set while there was no mesh, so it has to stay pending until the mesh
    // stands.
    ASSERT_TRUE(Walk(10));
    EXPECT_TRUE(world().hasNavMesh());
    EXPECT_LT(glm::distance(where(), glm::vec3(9, 0, 9)), kNear);

    EXPECT_FALSE(walker().SetDestination({nan, 0, 0}));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "NavMeshAgent on \"/Walker\" was given a destination that is not a number"));
    EXPECT_FALSE(walker().hasPath());
}

}  // namespace

namespace {

// A wall across the floor: the walk goes round its end; a wall from side to
// side leaves no walk at all.
TEST_F(NavigationTest, FindPathGoesRoundAWallAndFindsNoneThroughOne) {
    Open({Floor(), Box("Wall", "Blocking", {-2, 1.5f, 0}, {16, 3, 0.4f}),
          Box("Divider", "Blocking", {0, 1.5f, 7}, {20, 3, 0.4f})});
    Frames(1);
    auto path = world().FindPath({0, 0, -5}, {0, 0, 5});
    ASSERT_TRUE(path.complete);
    ASSERT_GE(path.corners.size(), 3u) << "a corner at the end of the wall";
    EXPECT_LT(glm::distance(path.corners.front(), glm::vec3(0, 0, -5)), kMeshCell);
    EXPECT_LT(glm::distance(path.corners.back(), glm::vec3(0, 0, 5)), kMeshCell);
    bool roundTheEnd = false;
    for (const glm::vec3& corner : path.corners) roundTheEnd |= corner.x > 6.0f;
    EXPECT_TRUE(roundTheEnd);
    EXPECT_FALSE(world().FindPath({0, 0, -5}, {0, 0, 9}).complete) << "the divider closes the far strip off";
}

}  // namespace
