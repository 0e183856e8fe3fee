// One frame of the gameplay scene, with and without a house's worth of
// enemies chasing the player: what do thirty navigation agents add?
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/components.h"
#include "engine/content/scene_file.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/cut_scen_manager.h"
#include "game/game_controller.h"
#include "game/game_manager.h"
#include "interaction/interact.h"
#include "persistence/save_data.h"
#include "threats/enemy.h"

namespace fs = std::filesystem;

namespace {

// A running GamePlay scene for one benchmark run. The constructor does the loading, spawning and
// settling, so the timed loop has nothing left to do but step frames.
struct Gameplay {
    fs::path data;
    std::unique_ptr<engine::Engine> engine;

    explicit Gameplay(int enemies) {
        std::string pattern = (fs::temp_directory_path() / "hushfall-threats-bench-XXXXXX").string();
        // mkdtemp replaces the six X's in the buffer it is given, so the pattern has to be a
        // writable string.
        data = ::mkdtemp(pattern.data());
        engine::Log::SetEcho(false);
        engine::Application::SetPersistentDataPath(data);
        engine::Application::SetContentPath(HF_SOURCE_CONTENT_DIR);
        // These statics outlive a Gameplay object, and one process builds several; without the
        // resets a run would start from what the last one left.
        GameManager::Reset();
        SaveData::SetInstance(SaveData());
        CutScenManager::CutSceneShowed = true;
        engine = std::make_unique<engine::Engine>();
        app::RegisterAllComponents(engine->registry());
        engine->SetBuildList(app::BuildList());
        engine->SetSceneSource(std::make_unique<engine::FileSceneSource>(HF_SOURCE_CONTENT_DIR, engine->registry()));
        engine->LoadSceneNow("GamePlay");
        engine->Step(1.0f / 60);
        Spawn(enemies);
        engine->RunFrames(120);  // paths found, the crowd moving
    }
    ~Gameplay() {
        // The engine goes first, so its shutdown can't need a folder that is already removed.
        engine.reset();
        fs::remove_all(data);
    }

    // Copies of the bug template round the first house, as its spawner makes them.
    void Spawn(int enemies) {
        auto& scene = engine->activeScene();
        const engine::GameObject* bug = scene.FindByPath("/EnemyTemplates/EnemyBug");
        const engine::GameObject* points = scene.FindByPath("/Level1/EnemySpawnPoints");
        for (int i = 0; i < enemies; ++i) {
            // Spawn points are taken in turn: with four points, i = 5 lands on child 1.
            auto* point = points->GetChild(i % points->childCount());
            engine->Instantiate(*bug, point->transform().position(), glm::quat(1, 0, 0, 0));
        }
    }
};

void BM_GameplayFrame(benchmark::State& state) {
    Gameplay game(int(state.range(0)));
    for (auto _ : state) game.engine->Step(1.0f / 60);
    state.SetLabel(std::to_string(state.range(0)) + " enemies");
}
// Zero enemies is the baseline; the gap to the second figure, divided by 30, approximates the cost
// of one agent.
BENCHMARK(BM_GameplayFrame)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
