// The long run: GamePlay headless for MINUTES of game time (hf_soak MINUTES
// [CONTENT_DIR]). The house clock runs out, the enemies pour in, and extra
// time removes them again, over and over, while the timers save on every
// physics step. Once a minute of game time it prints the resident memory and
// the mean wall time of a frame; it fails when memory grows after the first
// minute or frames get slower. The companion walks to and fro all along.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/game_controller.h"
#include "interaction/companion_movement.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "threats/enemy.h"
#include "threats/house_timers.h"

namespace {
namespace fs = std::filesystem;

double ResidentMiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Sample {
    int minute;
    double residentMiB, frameMs;
    int enemies, rounds;
    double companionMetres;
};

// A short house clock and a short extra time, so the enemies come and go
// often; and game time enough for the whole run, which would end the game.
void SetTheClocks(int minutes) {
    SaveData& record = SaveData::Instance();
    record.GameTime = float(minutes + 10) * 60.0f;
    record.ExtraTime = 45.0f;
    record.HouseTime[0] = 45.0f;
    SaveLoad::SaveProgress();  // the scene's own reloads read it back
}

// The before-level-failed panel, answered as the player taking extra time.
bool TakeExtraTimeWhenOffered(engine::Engine& engine) {
    auto* controller = GameController::instance;
    auto* panel = controller ? controller->Game_Elements.BeforeLevelFailed : nullptr;
    if (!panel || !panel->activeInHierarchy()) return false;
    if (auto* timers = engine.activeScene().FindObjectOfType<HouseTimers>()) timers->RewardExtraTime();
    return true;
}

// The companion walked to and fro every ten seconds between where it first
// stood and its point in the house.
struct CompanionWalk {
    engine::NavMeshAgent* dog = nullptr;
    glm::vec3 home{0.0f}, last{0.0f};
    bool out = false;
    double metres = 0;  // walked in the current minute

    void Step(engine::Engine& engine, int frame) {
        if (!dog) {
            auto* companion = engine.activeScene().FindObjectOfType<CompanionMovement>();
            dog = companion ? companion->gameObject().GetComponent<engine::NavMeshAgent>() : nullptr;
            if (dog) last = home = dog->gameObject().transform().position();
            if (dog) companion->ChangePosition(0);
            return;
        }
        if (frame % 600 == 0) {
            out = !out;
            if (out)
                engine.activeScene().FindObjectOfType<CompanionMovement>()->ChangePosition(0);
            else
                dog->SetDestination(home);
        }
        if (frame % 30 != 0) return;
        const glm::vec3 now = dog->gameObject().transform().position();
        metres += glm::length(now - last);
        last = now;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int minutes = argc > 1 ? std::stoi(argv[1]) : 20;
    const fs::path data = fs::temp_directory_path() / ("hushfall-soak-" + std::to_string(getpid()));
    fs::create_directories(data);
    const fs::path skip = data / "skip.json";
    // Into the first house, whose door locks behind the player and whose clock then runs.
    std::ofstream(skip) << R"([{"tap": "/CutScene/Skip"}, {"walkTo": "/Level1/Hall"}])";

    app::Options options;
    options.headless = true;
    options.scene = "GamePlay";
    options.dataDir = data;
    options.contentDir = argc > 2 ? fs::path(argv[2]) : app::DefaultContentDir(fs::canonical("/proc/self/exe"));
    options.inputScript = skip;
    engine::Log::SetEcho(false);
    engine::Engine engine;
    if (!app::PrepareEngine(options, engine)) return 1;
    if (!engine.LoadSceneNow("GamePlay")) return 1;
    SetTheClocks(minutes);

    using Clock = std::chrono::steady_clock;
    std::vector<Sample> samples;
    int rounds = 0;
    CompanionWalk companion;
    std::printf("%8s %12s %10s %8s %7s %9s\n", "minute", "resident MiB", "frame ms", "enemies", "rounds", "dog m");
    for (int minute = 1; minute <= minutes; ++minute) {
        Clock::duration busy{};
        int enemies = 0;  // the most seen at once in the minute
        companion.metres = 0;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            const auto start = Clock::now();
            engine.Step(1.0f / 60.0f);
            busy += Clock::now() - start;
            rounds += TakeExtraTimeWhenOffered(engine);
            companion.Step(engine, frame);
            if (frame % 30 == 0)
                enemies = std::max(enemies, int(engine.activeScene().FindObjectsOfType<EnemyChaser>().size()));
        }
        samples.push_back({minute, ResidentMiB(), std::chrono::duration<double, std::milli>(busy).count() / 3600.0,
                           enemies, rounds, companion.metres});
        auto& s = samples.back();
        std::printf("%8d %12.1f %10.3f %8d %7d %9.1f\n", s.minute, s.residentMiB, s.frameMs, s.enemies, s.rounds,
                    s.companionMetres);
        std::fflush(stdout);
    }
    SaveLoad::Flush();
    std::error_code ignored;
    fs::remove_all(data, ignored);

    // After the first minute everything is loaded: from there on memory stays
    // (a little allocator slack aside) and frames take no longer.
    if (samples.size() < 3) return 0;
    const Sample& first = samples[1];
    double peak = 0, lateFrames = 0, earlyFrames = 0;
    const size_t tail = std::max<size_t>(1, samples.size() / 4);
    for (size_t i = 1; i < samples.size(); ++i) peak = std::max(peak, samples[i].residentMiB);
    for (size_t i = 1; i < 1 + tail; ++i) earlyFrames += samples[i].frameMs / double(tail);
    for (size_t i = samples.size() - tail; i < samples.size(); ++i) lateFrames += samples[i].frameMs / double(tail);
    const bool memoryHeld = peak <= first.residentMiB * 1.05 + 2.0;
    const bool framesHeld = lateFrames <= earlyFrames * 1.5 + 0.05;
    // Faster frames mean nothing when the game has stopped: the enemies still
    // come and the companion still walks.
    const bool stillPlaying =
        samples.back().rounds > samples[samples.size() - tail - 1].rounds && samples.back().companionMetres > 1.0;
    std::printf(
        "soak: %d minutes, %d rounds of enemies (%s), resident %.1f -> peak %.1f MiB (%s), "
        "frame %.3f -> %.3f ms (%s)\n",
        minutes, rounds, stillPlaying ? "still coming" : "STOPPED", first.residentMiB, peak,
        memoryHeld ? "held" : "GREW", earlyFrames, lateFrames, framesHeld ? "held" : "SLOWER");
    return memoryHeld && framesHeld && stillPlaying ? 0 : 1;
}
