// Reading the imported models: every part of every model in the manifest,
// from its mesh file into drawing data, as the renderer's first frame in a
// house does.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/model_library.h"

namespace {
const std::filesystem::path kContent = HF_SOURCE_CONTENT_DIR;

void ReadAllModels(benchmark::State& state) {
    const auto models = nlohmann::json::parse(std::ifstream(kContent / "models" / "manifest.json"))["models"];
    std::size_t triangles = 0;
    for (auto _ : state) {
        engine::ModelLibrary library(kContent);
        triangles = 0;
        for (const auto& [name, model] : models.items())
            for (int part = 0; part < int(model["parts"].size()); ++part)
                triangles += library.Get(name, part).mesh.indices.size() / 3;
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["triangles"] = double(triangles);
}
BENCHMARK(ReadAllModels)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
