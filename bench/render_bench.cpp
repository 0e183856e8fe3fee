// What a frame of the desktop renderer costs for a house-sized scene: 2,000
// boxes (and 200, for a small room) lit by eight point lights and the torch,
// a dense mesh near and far, and the gameplay scene seen from the player's
// way in and from inside at house 1 and at the cemetery, with and without
// its areas and portals and its merged batches, two ways of drawing a
// view side by side in one run, and the HUD over it drawn anew or kept;
// drawn under whatever GL the display offers
// (Mesa's software renderer under Xvfb: LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a
// bench/render_bench).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/components.h"
#include "app/desktop/desktop_window.h"
#include "app/desktop/imgui_layer.h"
#include "app/desktop/ui_painter.h"
#include "engine/content/scene_file.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/renderer.h"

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

app::WindowSettings BenchWindow() {
    app::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    return settings;
}

bool WindowOpen(benchmark::State& state, const app::DesktopWindow& window) {
    if (!window.open()) state.SkipWithError("no display or GL context (run under xvfb-run)");
    return window.open();
}

// One frame, drawn to the end: the drawing counts, not just the queueing.
void DrawFrame(engine::Engine& engine, engine::Renderer& renderer, app::DesktopWindow& window) {
    renderer.Render(&engine.activeScene(), &engine.persistentScene(), kWidth, kHeight);
    glFinish();
    window.Present();
}

void RenderFrames(benchmark::State& state, engine::Engine& engine, engine::Renderer& renderer,
                  app::DesktopWindow& window) {
    // The first frames build the shaders their draws need: not timed.
    constexpr int kWarmUpFrames = 10;
    for (int i = 0; i < kWarmUpFrames; ++i) DrawFrame(engine, renderer, window);
    for (auto _ : state) DrawFrame(engine, renderer, window);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["meshes"] = renderer.stats().meshes;
    state.counters["lights"] = renderer.stats().lights;
    // Of the last frame:
    state.counters["shadow_passes"] = renderer.stats().shadowPasses;
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["triangles_shadows"] = renderer.stats().shadowTriangles;
    state.counters["triangles_depth"] = renderer.stats().depthTriangles;
    state.counters["areas"] = renderer.stats().areas;
    state.counters["portals"] = renderer.stats().portals;
}

// The same frames with each pass waited for: where a frame's time goes.
void TimePasses(benchmark::State& state, engine::Engine& engine, engine::Renderer& renderer,
                app::DesktopWindow& window) {
    renderer.SetPassTiming(true);
    constexpr int kFrames = 30;
    engine::RenderStats::Milliseconds sum;
    for (int i = 0; i < kFrames; ++i) {
        renderer.Render(&engine.activeScene(), &engine.persistentScene(), kWidth, kHeight);
        window.Present();
        const auto& m = renderer.stats().milliseconds;
        sum.prepare += m.prepare, sum.shadows += m.shadows, sum.depth += m.depth, sum.shading += m.shading;
        sum.upscale += m.upscale;
    }
    renderer.SetPassTiming(false);
    state.counters["ms_prepare"] = sum.prepare / kFrames;
    state.counters["ms_shadows"] = sum.shadows / kFrames;
    state.counters["ms_depth"] = sum.depth / kFrames;
    state.counters["ms_shading"] = sum.shading / kFrames;
    state.counters["ms_upscale"] = sum.upscale / kFrames;
}

// The window and an engine with the scene `open` builds in it (false: the
// case is skipped), handed to `measure`.
template <class Open, class Measure>
void InScene(benchmark::State& state, Open&& open, Measure&& measure) {
    engine::Log::SetEcho(false);
    app::DesktopWindow window(BenchWindow());
    if (!WindowOpen(state, window)) return;
    engine::Engine engine;
    app::RegisterAllComponents(engine.registry());
    if (open(engine)) measure(engine, window);
}

// A bench case: the frames of the scene `open` builds, drawn by a renderer
// that `setUp` readies.
template <class Open, class SetUp>
void RunCase(benchmark::State& state, Open&& open, SetUp&& setUp) {
    InScene(state, open, [&](engine::Engine& engine, app::DesktopWindow& window) {
        auto renderer = std::make_unique<engine::Renderer>(HF_SOURCE_CONTENT_DIR);
        setUp(*renderer, engine);
        RenderFrames(state, engine, *renderer, window);
        TimePasses(state, engine, *renderer, window);
        renderer.reset();  // while the context lives
    });
}
void AsItIs(engine::Renderer&, engine::Engine&) {}

void RenderBoxes(benchmark::State& state) {
    RunCase(
        state,
        [&](engine::Engine& engine) {
            engine.OpenScene(engine::BuildScene(BoxField(int(state.range(0))), "Bench", engine.registry()));
            return true;
        },
        AsItIs);
}
BENCHMARK(RenderBoxes)->Arg(2000)->Arg(200)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// Where the player stands in a bench view of a house, and a point it looks at.
struct BenchView {
    glm::vec3 at, lookAt;
};

// The way in, looking at the house; or inside: house 1's kitchen looking out
// to the hall, the cemetery's grave looking at the shed.
BenchView ViewOf(engine::Scene& scene, int house, bool inside) {
    const std::string level = "/Level" + std::to_string(house);
    glm::vec3 origin = scene.FindByPath(level)->transform().position();
    if (!inside) {
        glm::vec3 at = scene.FindByPath(level + "/PlayerEntrance")->transform().position();
        return {at, at + glm::vec3(0, 0, 1)};
    }
    if (house == 7) return {origin + glm::vec3(4, 0, 0), origin + glm::vec3(-4, 0, 8)};
    glm::vec3 kitchen = scene.FindByPath(level + "/Kitchen")->transform().position();
    return {kitchen + glm::vec3(0.8f, 0, -0.6f), kitchen + glm::vec3(-4, 0, 0.5f)};
}

// The gameplay scene with only house `house` shown and the player at a bench
// view (`inside`); its game components never run. False when the scene
// file is missing.
bool OpenHouse(benchmark::State& state, engine::Engine& engine, int house, bool inside) {
    auto text = engine::Files::ReadAll(std::string(HF_SOURCE_CONTENT_DIR) + "/scenes/GamePlay.json");
    if (!text) {
        state.SkipWithError("the gameplay scene file is not in the content folder");
        return false;
    }
    engine::Scene& scene =
        engine.OpenScene(engine::BuildScene(nlohmann::json::parse(*text), "GamePlay", engine.registry()));
    for (int level = 1; level <= 7; ++level)
        scene.FindByPath("/Level" + std::to_string(level))->SetActive(level == house);
    scene.Find("/CutScene")->SetActive(false);
    engine::GameObject* player = scene.FindByPath("/Player1");
    player->SetActive(true);
    BenchView view = ViewOf(scene, house, inside);
    player->transform().SetPosition(view.at);
    player->transform().LookAt(glm::vec3(view.lookAt.x, view.at.y, view.lookAt.z));
    return true;
}

// Areas and portals used or not, the view drawn at `scale` percent of the
// window's size, with shadows and relief (`full`) or with less detail.
void SetUpView(engine::Renderer& renderer, bool areas, int scale, bool full) {
    renderer.SetAreaCulling(areas);
    renderer.SetRenderScale(float(scale) / 100.0f);
    renderer.SetShadows(full);
    renderer.SetNormalMaps(full);
}

// A house at a bench view, areas and portals used or not (`areas`), the
// view drawn at `scale` percent of the window's size, with the torch's and
// the lamp's shadows and the relief (`full`) or with less detail.
void RenderHouse(benchmark::State& state) {
    RunCase(
        state,
        [&](engine::Engine& engine) { return OpenHouse(state, engine, int(state.range(0)), state.range(1) != 0); },
        [&](engine::Renderer& renderer, engine::Engine&) {
            SetUpView(renderer, state.range(2) != 0, int(state.range(3)), state.range(4) != 0);
        });
}
BENCHMARK(RenderHouse)
    ->ArgNames({"house", "inside", "areas", "scale", "full"})
    ->ArgsProduct({{1, 7}, {0, 1}, {1, 0}, {100, 50, 25}, {1}})  // 25: the least scale the renderer takes
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Less detail, as a slow machine's start measurement may choose it.
BENCHMARK(RenderHouse)
    ->ArgNames({"house", "inside", "areas", "scale", "full"})
    ->ArgsProduct({{1}, {0, 1}, {1}, {100, 50}, {0}})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The other houses as the game draws them on a fast machine: every house
// is to hold its frames.
BENCHMARK(RenderHouse)
    ->ArgNames({"house", "inside", "areas", "scale", "full"})
    ->ArgsProduct({{2, 3, 4, 5, 6}, {0, 1}, {1}, {100}, {1}})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A house at a bench view at scale 1 with what stands still merged into
// batches (`merged`) or every renderer drawn on its own, timed once the
// still ones have settled; `settle_frame_ms` is what merging a house's batches
// cost, measured over the frame they were built in.
void RenderHouseSettled(benchmark::State& state) {
    RunCase(
        state,
        [&](engine::Engine& engine) { return OpenHouse(state, engine, int(state.range(0)), state.range(1) != 0); },
        [&](engine::Renderer& renderer, engine::Engine& engine) {
            renderer.SetStaticBatching(state.range(2) != 0);
            auto frame = [&] {
                renderer.Render(&engine.activeScene(), &engine.persistentScene(), kWidth, kHeight);
                glFinish();
            };
            for (int i = 1; i < engine::StillnessTracker::kSettleFrames; ++i) frame();
            auto start = std::chrono::steady_clock::now();
            frame();  // the one they settle in
            state.counters["settle_frame_ms"] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            state.counters["rebuilds"] = renderer.batchRebuilds();
        });
}
BENCHMARK(RenderHouseSettled)
    ->ArgNames({"house", "inside", "merged"})
    ->ArgsProduct({{1, 7}, {0, 1}, {1, 0}})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

template <class Work>
double Milliseconds(Work&& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Two ways' frames in turn, each returning what it took in ms, warmed up
// untimed first; counted as their medians and their ratio.
template <class First, class Second>
void TimeSideBySide(benchmark::State& state, First&& first, Second&& second) {
    constexpr int kWarmUpFrames = 10;
    for (int i = 0; i < kWarmUpFrames; ++i) first(), second();
    std::vector<double> firstMs, secondMs;
    for (auto _ : state) {
        firstMs.push_back(first());
        secondMs.push_back(second());
    }
    auto median = [](std::vector<double>& ms) {
        std::nth_element(ms.begin(), ms.begin() + std::ptrdiff_t(ms.size() / 2), ms.end());
        return ms[ms.size() / 2];
    };
    const double firstMedian = median(firstMs), secondMedian = median(secondMs);
    state.counters["first_ms"] = firstMedian;
    state.counters["second_ms"] = secondMedian;
    state.counters["second_over_first"] = secondMedian / firstMedian;
}

// Two ways of drawing the same house view, frame about frame in one run:
// a shared machine's speed drifts by a third between runs, and frames drawn
// side by side drift together, so their ratio holds where two runs' times
// do not. `compare` 0: full detail against less; 1: areas and portals
// against the whole view frustum. Counters are medians.
void RenderHouseSideBySide(benchmark::State& state) {
    auto open = [&](engine::Engine& engine) {
        return OpenHouse(state, engine, int(state.range(0)), state.range(1) != 0);
    };
    InScene(state, open, [&](engine::Engine& engine, app::DesktopWindow& window) {
        const bool detail = state.range(3) == 0;
        auto makeRenderer = [&](bool first) {
            auto renderer = std::make_unique<engine::Renderer>(HF_SOURCE_CONTENT_DIR);
            SetUpView(*renderer, detail || first, int(state.range(2)), !detail || first);
            return renderer;
        };
        auto first = makeRenderer(true), second = makeRenderer(false);
        auto frame = [&](engine::Renderer& renderer) {
            return [&] { return Milliseconds([&] { DrawFrame(engine, renderer, window); }); };
        };
        TimeSideBySide(state, frame(*first), frame(*second));
        state.counters["first_triangles"] = first->stats().triangles;
        state.counters["second_triangles"] = second->stats().triangles;
        first.reset();  // while the context lives
        second.reset();
    });
}
BENCHMARK(RenderHouseSideBySide)
    ->ArgNames({"house", "inside", "scale", "compare"})
    ->ArgsProduct({{1}, {0, 1}, {100, 50}, {0, 1}})
    ->Iterations(150)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What the gameplay HUD costs over house 1's way in, drawn anew each frame
// (`first`) or laid over from the texture it is kept in (`second`), frame
// about frame; over the view at scale 1 with full detail, or at 0.5 with
// less detail, as a fast and a slow machine draw it.
void RenderHudSideBySide(benchmark::State& state) {
    constexpr int kHudSettleFrames = 120;
    InScene(
        state, [&](engine::Engine& engine) { return OpenHouse(state, engine, 1, false); },
        [&](engine::Engine& engine, app::DesktopWindow& window) {
            // The game runs a while, so that the HUD shows what it shows in play.
            for (int i = 0; i < kHudSettleFrames; ++i) engine.Step(1.0f / 60.0f);
            auto renderer = std::make_unique<engine::Renderer>(HF_SOURCE_CONTENT_DIR);
            const bool fast = state.range(0) == 100;
            SetUpView(*renderer, true, int(state.range(0)), fast);
            auto imgui = std::make_unique<app::ImGuiLayer>(window.window(), window.context());
            auto ui = std::make_unique<app::UiPainter>(renderer->textures(), imgui->font());
            // The view is drawn to the end first: the HUD's own time is timed.
            auto frame = [&](bool kept) {
                imgui->KeepHud(kept);
                renderer->Render(&engine.activeScene(), &engine.persistentScene(), kWidth, kHeight);
                glFinish();
                const double ms = Milliseconds([&] {
                    imgui->BeginFrame();
                    ui->Draw(engine, ImGui::GetBackgroundDrawList(), {kWidth, kHeight}, ImGui::GetIO().DisplaySize);
                    imgui->EndFrame();
                    glFinish();
                });
                window.Present();
                return ms;
            };
            TimeSideBySide(
                state, [&] { return frame(false); }, [&] { return frame(true); });
            ui.reset();  // while the context lives
            imgui.reset();
            renderer.reset();
        });
}
BENCHMARK(RenderHudSideBySide)
    ->ArgNames({"scale"})
    ->Arg(100)
    ->Arg(50)
    ->Iterations(150)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A ball of 50,000 triangles, of radius 0.5 m.
json DenseBall() {
    constexpr int kRings = 125, kSegments = 200;
    json vertices = json::array(), indices = json::array();
    for (int r = 0; r <= kRings; ++r)
        for (int s = 0; s <= kSegments; ++s) {
            double up = M_PI * r / kRings - M_PI / 2, round = 2 * M_PI * s / kSegments;
            vertices.push_back(
                {0.5 * std::cos(up) * std::cos(round), 0.5 * std::sin(up), 0.5 * std::cos(up) * std::sin(round)});
        }
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            int a = r * (kSegments + 1) + s, b = a + kSegments + 1;
            for (int i : {a, b, a + 1, a + 1, b, b + 1}) indices.push_back(i);
        }
    return {{"shape", "Mesh"}, {"vertices", vertices}, {"indices", indices}};
}

// The dense ball `distance` metres from the camera: near, it is drawn
// whole; far, at a coarser level of detail.
void RenderDenseMesh(benchmark::State& state) {
    RunCase(
        state,
        [&](engine::Engine& engine) {
            json scene = {{"objects",
                           {{{"name", "Camera"},
                             {"position", {0, 0, -double(state.range(0))}},
                             {"components", {Component("Camera", json::object())}}},
                            {{"name", "Ball"}, {"components", {Component("MeshRenderer", DenseBall())}}}}}};
            engine.OpenScene(engine::BuildScene(scene, "Bench", engine.registry()));
            return true;
        },
        AsItIs);
}
BENCHMARK(RenderDenseMesh)
    ->ArgName("distance")
    ->Arg(2)
    ->Arg(6)
    ->Arg(30)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor of the frame: the same window with nothing in the scene to draw.
void RenderNothing(benchmark::State& state) {
    RunCase(
        state,
        [](engine::Engine& engine) {
            engine.OpenScene(std::make_unique<engine::Scene>("Empty"));
            return true;
        },
        AsItIs);
}
BENCHMARK(RenderNothing)->Iterations(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
