// What a frame of the desktop renderer costs for a house-sized scene: 2,000
// boxes (and 200, for a small room) lit by eight point lights and the torch,
// drawn under whatever GL the display offers (Mesa's software renderer
// under Xvfb: LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a bench/render_bench).
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/components.h"
#include "app/desktop/desktop_window.h"
#include "engine/content/scene_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/renderer.h"
#include "frontend/main_menu.h"

namespace {
using nlohmann::json;
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kLights = 8;

json Component(const char* type, json fields) { return {{"type", type}, {"fields", std::move(fields)}}; }

// Boxes on a square grid in front of the camera, in a few materials, and
// the lights spread over them.
json BoxField(int boxes) {
    json objects = json::array();
    objects.push_back({{"name", "Camera"},
                       {"position", {0, 6, -12}},
                       {"rotation", {25, 0, 0}},
                       {"components", {Component("Camera", json::object())}}});
    int side = int(std::ceil(std::sqrt(double(boxes))));
    const json colours[] = {{0.5, 0.45, 0.4, 1}, {0.3, 0.22, 0.15, 1}, {0.6, 0.6, 0.62, 1}, {0.4, 0.1, 0.1, 1}};
    for (int i = 0; i < boxes; ++i) {
        float x = float(i % side - side / 2) * 1.5f, z = float(i / side) * 1.5f;
        json material = {{"color", colours[i % 4]}};
        objects.push_back({{"name", "Box" + std::to_string(i)},
                           {"position", {x, 0.5, z}},
                           {"rotation", {0, (i * 37) % 90, 0}},
                           {"components", {Component("MeshRenderer", {{"shape", "Box"}, {"material", material}})}}});
    }
    for (int i = 0; i < kLights; ++i) {
        float x = float(i % 4 - 2) * float(side) * 0.4f, z = float(i / 4) * float(side) * 0.7f + 2.0f;
        objects.push_back({{"name", "Lamp" + std::to_string(i)},
                           {"position", {x, 3, z}},
                           {"components", {Component("Light", {{"intensity", 1.2}, {"range", 12}})}}});
    }
    return {{"objects", objects}};
}

// Frames of the scene `build` makes, timed to the end of the drawing.
template <class Build>
void RenderFrames(benchmark::State& state, Build&& build) {
    engine::Log::SetEcho(false);
    app::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    app::DesktopWindow window(settings);
    if (!window.open()) {
        state.SkipWithError("no display or GL context (run under xvfb-run)");
        return;
    }
    engine::Engine engine;
    app::RegisterAllComponents(engine.registry());
    build(engine);
    auto renderer = std::make_unique<engine::Renderer>(HF_SOURCE_CONTENT_DIR);

    int drawCalls = 0;
    for (auto _ : state) {
        renderer->Render(&engine.activeScene(), &engine.persistentScene(), kWidth, kHeight);
        glFinish();  // count the drawing, not just the queueing
        window.Present();
        drawCalls = renderer->stats().drawCalls;
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = drawCalls;
    state.counters["lights"] = renderer->stats().lights;
    renderer.reset();  // while the context lives
}

void RenderBoxes(benchmark::State& state) {
    RenderFrames(state, [&](engine::Engine& engine) {
        engine.OpenScene(engine::BuildScene(BoxField(int(state.range(0))), "Bench", engine.registry()));
    });
}

// House 1 as the game opens on it past the film, through the scene's own camera.
void RenderHouse1(benchmark::State& state) {
    BenchDataFolder data;
    RenderFrames(state, [](engine::Engine& engine) {
        MainMenu::CutSceneShowed = true;
        engine.SetSceneSource(std::make_unique<engine::FileSceneSource>(HF_SOURCE_CONTENT_DIR, engine.registry()));
        engine.LoadSceneNow("GamePlay");
        engine.RunFrames(2);
    });
}
BENCHMARK(RenderHouse1)->Iterations(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same window and frame with nothing in the scene to draw.
void RenderNothing(benchmark::State& state) {
    RenderFrames(state, [](engine::Engine& engine) { engine.OpenScene(std::make_unique<engine::Scene>("Empty")); });
}
BENCHMARK(RenderNothing)->Iterations(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RenderBoxes)->Arg(2000)->Arg(200)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
