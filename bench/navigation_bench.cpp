// Navigation: building the mesh of seven furnished houses on a large ground,
// rebuilding after one piece of furniture moves away, and a crowd of 30
// chasers taking one step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"

namespace {

using engine::NavMeshSourceMode;

constexpr float kWallHeight = 3.0f;
constexpr float kWall = 0.3f;
constexpr float kFloorTop = 0.3f;  // a step up from the ground

struct Layout {
    engine::Engine engine;
    std::vector<glm::vec3> houses;
    std::vector<engine::GameObject*> furniture;

    engine::NavigationWorld& world() { return engine.GetSystem<engine::NavigationWorld>(); }
};

engine::GameObject* Source(engine::Scene& scene, NavMeshSourceMode mode, glm::vec3 position, glm::vec3 size,
                           float yaw = 0.0f) {
    auto* object = scene.CreateObject("Source");
    object->transform().localPosition = position;
    object->transform().SetLocalEulerAngles({0, yaw, 0});
    object->AddComponent<engine::BoxCollider>()->size = size;
    object->AddComponent<engine::NavMeshSource>()->mode = mode;
    return object;
}

// A wall from a to b (on the floor, along x or z) with door gaps of 1.4 m at
// the given fractions of its length.
void Wall(engine::Scene& scene, glm::vec3 at, glm::vec3 a, glm::vec3 b, std::vector<float> doors) {
    const float gap = 1.4f;
    float length = glm::distance(a, b);
    glm::vec3 along = (b - a) / length;
    float from = 0.0f;
    doors.push_back(1.0f + gap * 0.5f / length);  // the wall's end
    for (float door : doors) {
        float to = door * length - gap * 0.5f;
        if (to > from) {
            glm::vec3 mid = a + along * ((from + to) * 0.5f);
            glm::vec3 size = std::abs(along.x) > 0.5f ? glm::vec3(to - from, kWallHeight, kWall)
                                                      : glm::vec3(kWall, kWallHeight, to - from);
            Source(scene, NavMeshSourceMode::Blocking, at + mid + glm::vec3(0, kFloorTop + kWallHeight * 0.5f, 0),
                   size);
        }
        from = door * length + gap * 0.5f;
    }
}

// A house of 20 x 15: four rooms off a hall, doors between them, furniture.
void House(Layout& layout, engine::Scene& scene, glm::vec3 at) {
    layout.houses.push_back(at);
    Source(scene, NavMeshSourceMode::Walkable, at + glm::vec3(0, kFloorTop * 0.5f, 0), {20, kFloorTop, 15});
    Wall(scene, at, {-10, 0, -7.5f}, {10, 0, -7.5f}, {0.5f});        // front, with the entrance
    Wall(scene, at, {-10, 0, 7.5f}, {10, 0, 7.5f}, {});              // back
    Wall(scene, at, {-10, 0, -7.5f}, {-10, 0, 7.5f}, {});            // sides
    Wall(scene, at, {10, 0, -7.5f}, {10, 0, 7.5f}, {0.7f});          // with a back door
    Wall(scene, at, {-10, 0, 1.0f}, {10, 0, 1.0f}, {0.25f, 0.75f});  // hall | back rooms
    Wall(scene, at, {-3, 0, 1.0f}, {-3, 0, 7.5f}, {0.5f});           // between the back rooms
    Wall(scene, at, {4, 0, -7.5f}, {4, 0, 1.0f}, {0.6f});            // front room off the hall
    struct Piece {
        glm::vec3 position, size;
        float yaw;
    };
    const Piece pieces[] = {
        {{-7, 0.3f, 5}, {2, 0.6f, 1.6f}, 0},         {{-8.8f, 1.0f, 3}, {1, 2, 0.5f}, 90},
        {{-5, 0.4f, 6.5f}, {1.2f, 0.8f, 0.8f}, 0},   {{1, 0.3f, 5.5f}, {2, 0.6f, 1.6f}, 0},
        {{5, 0.4f, 4}, {1.6f, 0.75f, 0.9f}, 15},     {{8.5f, 1.0f, 6.7f}, {1.2f, 2, 0.5f}, 0},
        {{7, 0.45f, -4}, {2.2f, 0.9f, 0.9f}, 0},     {{7, 0.4f, -1.5f}, {1.2f, 0.75f, 0.8f}, 30},
        {{-6, 0.45f, -5.5f}, {2.4f, 0.9f, 0.9f}, 0}, {{-2, 0.4f, -3}, {1.4f, 0.75f, 1.4f}, 45},
        {{-9.2f, 0.5f, -2}, {0.8f, 1.0f, 2.0f}, 0},  {{2.5f, 1.0f, -6.9f}, {1.0f, 2, 0.5f}, 0},
    };
    for (auto& p : pieces)
        layout.furniture.push_back(
            Source(scene, NavMeshSourceMode::Blocking, at + p.position + glm::vec3(0, kFloorTop, 0), p.size, p.yaw));
}

// Seven houses in two rows on a square ground of `groundSide` metres.
std::unique_ptr<Layout> SevenHouses(float groundSide) {
    auto layout = std::make_unique<Layout>();
    auto scene = std::make_unique<engine::Scene>("Houses");
    Source(*scene, NavMeshSourceMode::Walkable, {0, -0.1f, 0}, {groundSide, 0.2f, groundSide});
    for (int i = 0; i < 7; ++i) {
        float x = (float(i % 4) - 1.5f) * 45.0f + (i >= 4 ? 22.5f : 0.0f);
        House(*layout, *scene, {x, 0, i >= 4 ? 35.0f : -25.0f});
    }
    layout->engine.OpenScene(std::move(scene));
    return layout;
}

void BM_BuildSevenHouses(benchmark::State& state) {
    auto layout = SevenHouses(float(state.range(0)));
    for (auto _ : state) layout->world().Rebuild();
    state.counters["tiles"] = layout->world().tileCount();
}
BENCHMARK(BM_BuildSevenHouses)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);

// A chair taken away and put back: only the tiles under it are rebuilt.
void BM_RebuildAroundOnePiece(benchmark::State& state) {
    auto layout = SevenHouses(300);
    engine::GameObject* chair = layout->furniture[9];
    for (auto _ : state) {
        chair->SetActive(!chair->activeSelf());
        layout->world().FrameStep(0.0f);
    }
}
BENCHMARK(BM_RebuildAroundOnePiece)->Unit(benchmark::kMillisecond);

// Thirty chasers come out of the house's corners after a player walking a
// circle in its hall; each step they are all sent to the player anew.
void BM_CrowdOf30OneStep(benchmark::State& state) {
    auto layout = SevenHouses(300);
    glm::vec3 house = layout->houses[0];
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 30; ++i) {
        auto* object = layout->engine.activeScene().CreateObject("Chaser");
        float side = i % 2 ? 1.0f : -1.0f;
        object->transform().localPosition = house + glm::vec3(side * (12.0f + float(i / 10)), 0, float(i % 10) - 5.0f);
        agents.push_back(object->AddComponent<engine::NavMeshAgent>());
    }
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        glm::vec3 player =
            house + glm::vec3(std::cos(t * 0.5f) * 4.0f - 1.0f, kFloorTop, -4.0f + std::sin(t * 0.5f) * 2.0f);
        for (auto* agent : agents) agent->SetDestination(player);
        layout->world().FrameStep(1.0f / 60.0f);
    }
    state.counters["walking"] = layout->world().agentCount();
}
BENCHMARK(BM_CrowdOf30OneStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
