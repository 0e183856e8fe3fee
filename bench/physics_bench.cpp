// Physics: the player's look rays in a furnished house, a thousand at a time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace {

// Times raycasts through one fixed house of box colliders. The scene is built, opened and stepped
// once before timing starts, so the timed loop holds only the rays. Each pass casts the same fan
// of directions from one eye point, which keeps passes comparable.
constexpr int kRays = 1000;

engine::BoxCollider* Box(engine::Scene& scene, glm::vec3 position, glm::vec3 size, float yaw = 0.0f) {
    auto* object = scene.CreateObject("Box");
    object->transform().localPosition = position;
    object->transform().SetLocalEulerAngles({0, yaw, 0});
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->size = size;
    return box;
}

// A 20 x 15 house: floor, outer walls, a grid of inner walls, 120 pieces of
// furniture, 20 props on bodies and a few trigger volumes.
std::unique_ptr<engine::Engine> House() {
    auto engine = std::make_unique<engine::Engine>();
    auto scene = std::make_unique<engine::Scene>("House");
    // Centre -0.1 less half of 0.2 puts the floor's top at y = 0; the ceiling's underside is at 3,
    // so walls 3 high centred at 1.5 just fill the gap.
    Box(*scene, {0, -0.1f, 0}, {20, 0.2f, 15});
    Box(*scene, {0, 3.1f, 0}, {20, 0.2f, 15});
    for (float z : {-7.5f, 7.5f}) Box(*scene, {0, 1.5f, z}, {20, 3, 0.3f});
    for (float x : {-10.0f, 10.0f}) Box(*scene, {x, 1.5f, 0}, {0.3f, 3, 15});
    for (float x : {-5.0f, 0.0f, 5.0f}) Box(*scene, {x, 1.5f, 3}, {0.2f, 3, 4});
    for (int i = 0; i < 120; ++i) {
        // Twelve to a row, ten rows: i = 13 gives column 1, row 1, so x = -7.4, z = -5.1, turned
        // by 221 % 90 = 41 degrees.
        float x = -9.0f + float(i % 12) * 1.6f, z = -6.5f + float(i / 12) * 1.4f;
        Box(*scene, {x, 0.4f, z}, {0.6f, 0.8f, 0.5f}, float(i * 17 % 90));
    }
    for (int i = 0; i < 20; ++i) {
        engine::BoxCollider* prop = Box(*scene, {-8.0f + float(i) * 0.8f, 1.0f, -2}, {0.2f, 0.2f, 0.2f});
        prop->gameObject().AddComponent<engine::Rigidbody>()->isKinematic = true;
    }
    for (int i = 0; i < 5; ++i) Box(*scene, {-8.0f + float(i) * 4, 1, 0}, {2, 2, 2})->isTrigger = true;
    engine->OpenScene(std::move(scene));
    engine->Step(1.0f / 60.0f);
    return engine;
}

void BM_ThousandRaysInAHouse(benchmark::State& state) {
    // Raycast is handed no engine, so this one is held until the rays are done.
    auto engine = House();
    const glm::vec3 eye{0.5f, 1.7f, -1.0f};
    int struck = 0;
    for (auto _ : state) {
        // Reset each pass, so the counter reports one pass's sum.
        struck = 0;
        for (int i = 0; i < kRays; ++i) {
            // Radians: yaw winds round many times while pitch swings within 0.8 either way; the
            // direction built from them has unit length.
            float yaw = float(i) * 0.37f, pitch = std::sin(float(i) * 0.11f) * 0.8f;
            glm::vec3 direction(std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw));
            engine::RaycastHit hit;
            struck += engine::Physics::Raycast(eye, direction, hit);
        }
        benchmark::DoNotOptimize(struck);
    }
    state.counters["struck"] = struck;
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_ThousandRaysInAHouse)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
