// Frame cost of the animation layer: swinging doors, particle effects and path followers.
#include <benchmark/benchmark.h>

#include "engine/animation/animator.h"
#include "engine/animation/waypoint_follower.h"
#include "engine/core/engine.h"
#include "engine/render/particle_system.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Gives the door two states of one pose each, at 0 and 95 degrees about Y. The third field of each
// transition is the trigger that the benchmark sets, "Open" or "Close".
engine::Animator& AddDoor(engine::GameObject& door) {
    auto& animator = *door.AddComponent<engine::Animator>();
    engine::PartPose closed{"", std::nullopt, glm::vec3(0.0f)}, open{"", std::nullopt, glm::vec3(0, 95, 0)};
    animator.states = {{"Closed", 0.8f, engine::Easing::EaseInOut, {closed}, {}},
                       {"Open", 0.8f, engine::Easing::EaseInOut, {open}, {}}};
    animator.transitions = {{"Closed", "Open", "Open", "", true}, {"Open", "Closed", "Close", "", true}};
    return animator;
}

// Every door is always on its way, opening or closing.
void BM_FrameOf500SwingingDoors(benchmark::State& state) {
    engine::Engine engine;
    auto scene = std::make_unique<engine::Scene>("Bench");
    std::vector<engine::Animator*> doors;
    for (int i = 0; i < 500; ++i) doors.push_back(&AddDoor(*scene->CreateObject("Door" + std::to_string(i))));
    engine.OpenScene(std::move(scene));
    // One step before timing keeps the first frame's work out of the measurement.
    engine.Step(kFrame);
    int frame = 0;
    for (auto _ : state) {
        // On frames 0, 60, 120 and so on, once per second of game time, each door gets the trigger
        // that leads out of its present state.
        if (frame++ % 60 == 0)
            for (engine::Animator* door : doors) door->SetTrigger(door->IsInState("Open") ? "Close" : "Open");
        engine.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(doors.size()));
}
BENCHMARK(BM_FrameOf500SwingingDoors);

void BM_FrameOf20EffectsAtTheirCap(benchmark::State& state) {
    engine::Engine engine;
    auto scene = std::make_unique<engine::Scene>("Bench");
    for (int i = 0; i < 20; ++i) {
        auto& effect = *scene->CreateObject("Blood" + std::to_string(i))->AddComponent<engine::ParticleSystem>();
        // 1000 a second living 2 s would come to 2000 particles, well above the cap of 500, so the
        // cap is what limits each effect.
        effect.rate = 1000;
        effect.lifetime = 2;
        effect.gravity = 9.8f;
        effect.maxParticles = 500;
    }
    engine.OpenScene(std::move(scene));
    // At 1000 a second the cap is reached after about half a second, so a full second of warm-up
    // has the timing start with full effects.
    engine.RunSeconds(1.0f, kFrame);
    for (auto _ : state) engine.Step(kFrame);
    // Counts particles, 10000 a frame, so the reported rate assumes every effect stays at its cap.
    state.SetItemsProcessed(state.iterations() * 20 * 500);
}
BENCHMARK(BM_FrameOf20EffectsAtTheirCap);

void BM_FrameOf200PathFollowers(benchmark::State& state) {
    engine::Engine engine;
    auto scene = std::make_unique<engine::Scene>("Bench");
    std::vector<engine::GameObject*> markers;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* marker = scene->CreateObject("Point" + std::to_string(i));
        // Lays the points out in two columns and four rows, 10 apart; i / 2 is a whole-number
        // division, so point 5 lands at x 10, z 20.
        marker->transform().SetPosition({10.0f * float(i % 2), 0, 10.0f * float(i / 2)});
        markers.push_back(marker);
    }
    for (int i = 0; i < 200; ++i) {
        auto& car = *scene->CreateObject("Car" + std::to_string(i))->AddComponent<engine::WaypointFollower>();
        // All the followers share the same eight markers, which belong to the scene.
        car.waypoints = markers;
    }
    engine.OpenScene(std::move(scene));
    engine.Step(kFrame);
    for (auto _ : state) engine.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_FrameOf200PathFollowers);

}  // namespace

BENCHMARK_MAIN();
