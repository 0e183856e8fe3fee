// The house timers save on every fixed step, fifty times a second: what does
// one save cost the main thread, now that the disk is the writer thread's?
// Compare SaveProgress with SerialiseAndDigest (goal: at most twice it) and
// with WriteAtomic, which the main thread used to pay on every save.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "persistence/save_json.h"
#include "persistence/save_load.h"

namespace fs = std::filesystem;

namespace {

// A scratch data folder for the whole run, removed at exit.
const fs::path& DataFolder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "hushfall-save-bench-XXXXXX").string();
        fs::path made = ::mkdtemp(pattern.data());
        engine::Application::SetPersistentDataPath(made);
        engine::Log::SetEcho(false);
        std::atexit([] { fs::remove_all(DataFolder()); });
        return made;
    }();
    return folder;
}

// A record as the house timer leaves it: one timer a little lower each step.
void Tick() { SaveData::Instance().HouseTime[0] -= 0.02f; }

std::string CurrentFileText() {
    SaveData::Instance().hashOfSaveData = SaveLoad::HashGenerator(SaveLoad::SaveObjectJSON());
    return persistence::SaveJson::Print(SaveData::Instance());
}

// As the main thread feels it, the writer flushing behind it (flush:0); and
// with the wait until it is on disk, what leaving a scene pays (flush:1).
void BM_SaveProgress(benchmark::State& state) {
    const bool wait = state.range(0) != 0;
    DataFolder();
    SaveData::SetInstance(SaveData());
    for (auto _ : state) {
        Tick();
        SaveLoad::SaveProgress();
        if (wait) SaveLoad::Flush();
    }
    SaveLoad::Flush();  // after the timed loop
}
BENCHMARK(BM_SaveProgress)->ArgName("flush")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Serialising and digesting alone, no disk.
void BM_SerialiseAndDigest(benchmark::State& state) {
    SaveData::SetInstance(SaveData());
    for (auto _ : state) {
        Tick();
        benchmark::DoNotOptimize(CurrentFileText());
    }
}
BENCHMARK(BM_SerialiseAndDigest)->Unit(benchmark::kMicrosecond);

// The same bytes through the atomic replace, which flushes to disk.
void BM_WriteAtomic(benchmark::State& state) {
    const fs::path path = DataFolder() / "atomic.json";
    const std::string bytes = CurrentFileText();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Files::WriteAtomic(path, bytes));
}
BENCHMARK(BM_WriteAtomic)->Unit(benchmark::kMicrosecond);

// The bare cost: write the same bytes to a temporary file and rename it, no flush.
void WriteAndRename(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::close(fd);
    std::rename(temp.c_str(), path.c_str());
}

void BM_WriteAndRename(benchmark::State& state) {
    const std::string path = (DataFolder() / "bare.json").string();
    const std::string bytes = CurrentFileText();
    for (auto _ : state) WriteAndRename(path, bytes);
}
BENCHMARK(BM_WriteAndRename)->Unit(benchmark::kMicrosecond);

// The three side by side in one run, as ratios: each iteration times a round
// of serialising, of saving and of bare write-and-rename.
void BM_SaveRatios(benchmark::State& state) {
    constexpr int round = 200;
    using Clock = std::chrono::steady_clock;
    const std::string bare = (DataFolder() / "ratio.json").string();
    const std::string bytes = CurrentFileText();
    Clock::duration serialise{}, save{}, write{};
    auto timed = [](Clock::duration& total, auto&& work) {
        const auto start = Clock::now();
        for (int i = 0; i < round; ++i) work();
        total += Clock::now() - start;
    };
    SaveData::SetInstance(SaveData());
    for (auto _ : state) {
        timed(serialise, [] {
            Tick();
            benchmark::DoNotOptimize(CurrentFileText());
        });
        timed(save, [] {
            Tick();
            SaveLoad::SaveProgress();
        });
        SaveLoad::Flush();  // the writer is idle before the disk is measured
        timed(write, [&] { WriteAndRename(bare, bytes); });
    }
    const double perSave = double(save.count());
    state.counters["save_us"] = perSave / 1e3 / (round * double(state.iterations()));
    state.counters["save_per_serialise"] = perSave / double(serialise.count());
    state.counters["save_per_write_rename"] = perSave / double(write.count());
}
BENCHMARK(BM_SaveRatios)->Unit(benchmark::kMillisecond);

// The reload step: a new record, then the file read, parsed and checked.
void BM_LoadProgress(benchmark::State& state) {
    DataFolder();
    SaveData::SetInstance(SaveData());
    SaveLoad::SaveProgress();
    for (auto _ : state) SaveLoad::ReloadProgress();
}
BENCHMARK(BM_LoadProgress)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
