// Frame cost of the engine core: updates, timed invocations and routines.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

// Does next to no work in its callbacks, so the timings show mostly the engine's own cost of
// calling them. Ping is registered by name because Invoke finds it by that string.
class Spinner : public engine::Component {
    HF_COMPONENT(Spinner)
public:
    float angle = 0;
    int calls = 0;
    void Update() override { angle += 0.5f; }
    void FixedUpdate() override { angle -= 0.1f; }
    void Ping() { ++calls; }
    static void RegisterOperations(engine::OperationRegistrar<Spinner>& r) { r("Ping", &Spinner::Ping); }
};

// Builds the scene outside any engine; the caller owns it until it passes it to OpenScene.
std::unique_ptr<engine::Scene> Crowd(int objects, int componentsEach) {
    auto scene = std::make_unique<engine::Scene>("Bench");
    for (int i = 0; i < objects; ++i) {
        engine::GameObject* o = scene->CreateObject("Object" + std::to_string(i));
        for (int c = 0; c < componentsEach; ++c) o->AddComponent<Spinner>();
    }
    return scene;
}

void BM_FrameOf1000ObjectsWith5Components(benchmark::State& state) {
    engine::Engine engine;
    engine.OpenScene(Crowd(1000, 5));
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
    // 1000 objects with 5 components each make 5000 components a frame.
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_FrameOf1000ObjectsWith5Components);

void BM_Schedule10000InvocationsAndFireThem(benchmark::State& state) {
    engine::Engine engine;
    engine.OpenScene(Crowd(100, 1));
    auto spinners = engine.activeScene().FindObjectsOfType<Spinner>();
    for (auto _ : state) {
        // Deals the calls out in turn: with 100 spinners each gets 100, and call 250 goes to
        // spinner 50. Scheduling is timed together with the step that follows.
        for (int i = 0; i < 10000; ++i) spinners[size_t(i) % spinners.size()]->Invoke("Ping", 0.0f);
        engine.Step(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Schedule10000InvocationsAndFireThem);

// Never finishes, so the number of live routines stays the same however many frames are timed.
engine::Routine Forever() {
    for (;;) co_await engine::NextFrame{};
}

void BM_Resume10000Routines(benchmark::State& state) {
    engine::Engine engine;
    engine.OpenScene(Crowd(100, 1));
    auto spinners = engine.activeScene().FindObjectsOfType<Spinner>();
    for (int i = 0; i < 10000; ++i) spinners[size_t(i) % spinners.size()]->StartCoroutine(Forever());
    // Keeps the first step after starting the routines out of the timing.
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Resume10000Routines);

}  // namespace

BENCHMARK_MAIN();
