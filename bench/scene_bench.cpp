// Loading a scene against its floor, reading the scene file's bytes.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "app/components.h"
#include "bench/bench_data.h"
#include "engine/content/scene_file.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace {
const std::filesystem::path kScene = std::filesystem::path(HF_SOURCE_CONTENT_DIR) / "scenes" / "GamePlay.json";

void BM_ReadSceneFile(benchmark::State& state) {
    // Each pass reads the file anew; DoNotOptimize keeps the compiler from dropping a result that
    // nothing else uses.
    for (auto _ : state) benchmark::DoNotOptimize(engine::Files::ReadAll(kScene));
}
BENCHMARK(BM_ReadSceneFile)->Unit(benchmark::kMillisecond);

// Read, parsed, built and opened (its components woken), then closed again.
void BM_LoadScene(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Application::SetContentPath(HF_SOURCE_CONTENT_DIR);
    BenchDataFolder data;
    engine::Engine engine;
    // Registered ahead of the first load, since the scene source below is given this same registry
    // to build from.
    app::RegisterAllComponents(engine.registry());
    engine.SetSceneSource(std::make_unique<engine::FileSceneSource>(HF_SOURCE_CONTENT_DIR, engine.registry()));
    for (auto _ : state) {
        engine.LoadSceneNow("GamePlay");
        // Swapping in an empty scene is left out of the timing, so closing GamePlay doesn't count
        // and later passes all load over the same small scene.
        state.PauseTiming();
        engine.OpenScene(std::make_unique<engine::Scene>("Empty"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
