// The house timers save on every fixed step, fifty times a second: what does
// one save cost, and how much of it is the disk?
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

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

void BM_SaveProgress(benchmark::State& state) {
    DataFolder();
    SaveData::SetInstance(SaveData());
    for (auto _ : state) {
        Tick();
        SaveLoad::SaveProgress();
    }
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMicrosecond);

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
void BM_WriteAndRename(benchmark::State& state) {
    const std::string path = (DataFolder() / "bare.json").string();
    const std::string temp = path + ".tmp";
    const std::string bytes = CurrentFileText();
    for (auto _ : state) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::close(fd);
        std::rename(temp.c_str(), path.c_str());
    }
}
BENCHMARK(BM_WriteAndRename)->Unit(benchmark::kMicrosecond);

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
