// The real runner in its save storm: the house and game timers save on every
// physics step of GamePlay, and the process is killed or its disk is full.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "persistence/save_json.h"
#include "persistence/save_load.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::LogLevel;

// The game clock the file holds; it only counts down, so a smaller one is newer.
float SavedGameTime(const fs::path& file) {
    SaveData record;
    auto text = engine::Files::ReadAll(file);
    return text && !persistence::SaveJson::Read(*text, record) ? record.GameTime : -1.0f;
}

// A headless GamePlay past its opening cutscene, saving until it ends or is
// killed; its output goes into `output` (a pipe end) when given.
pid_t StartStorm(const fs::path& dataDir, const fs::path& skipScript, float seconds,
                 rlim_t fileSizeLimit = RLIM_INFINITY, int output = -1) {
    std::vector<std::string> args = {
        HF_HUSHFALL,  "--headless",        "--scene",       "GamePlay",
        "--data-dir", dataDir.string(),    "--content-dir", testing_support::ContentDir().string(),
        "--input",    skipScript.string(), "--seconds",     std::to_string(seconds)};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // A full disk is a failed write, not the signal that ends the process by default.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        const int sink = output >= 0 ? output : open("/dev/null", O_WRONLY);
        dup2(sink, 1);
        dup2(sink, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

fs::file_time_type ModifiedAt(const fs::path& file) {
    std::error_code error;
    auto time = fs::last_write_time(file, error);
    return error ? fs::file_time_type::min() : time;
}

fs::path SkipScript(const fs::path& dir) {
    const fs::path script = dir / "skip.json";
    std::ofstream(script) << R"([{"tap": "/CutScene/Skip"}])";
    return script;
}

// Each run leaves its save file and preferences, and no temporary file.
void ExpectNothingLeftBehind(const fs::path& dataDir) {
    for (auto& entry : fs::directory_iterator(dataDir))
        EXPECT_TRUE(entry.path().filename() == "SavedGame.json" || entry.path().filename() == "preferences.json")
            << "left behind: " << entry.path();
}

// Waits for the run's first save since `started`; false when none came.
bool AwaitSave(const fs::path& file, fs::file_time_type started) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (ModifiedAt(file) < started && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ModifiedAt(file) >= started;
}

// What a restart of the game makes of the file: a sound record, no reset.
void ExpectSoundSaveFile(const fs::path& dataDir) {
    const fs::path file = dataDir / "SavedGame.json";
    ASSERT_TRUE(fs::exists(file));
    engine::Application::SetPersistentDataPath(dataDir);
    SaveData::SetInstance(SaveData());
    engine::LogCapture log;
    SaveLoad::LoadProgress();
    EXPECT_EQ(log.entries(),
              (std::vector<engine::LogEntry>{{LogLevel::Info, "Game Load Successful --> " + file.string()}}));
}

TEST(CrashSafetyTest, TheRunnerKilledAtRandomMomentsOfItsSaveStormLeavesASoundRecentFile) {
    // 300 kills take some twenty seconds in the plain build; a sanitizer build
    // on a busy machine gets through fewer in the minute allowed.
    constexpr int kKills = 300, kWorkers = 4;
    const auto budget = Clock::now() + std::chrono::seconds(60);
    std::mt19937 random(1234);
    testing_support::TempDir dir;
    const fs::path skip = SkipScript(dir.path());
    int kills = 0;
    while (kills < kKills && Clock::now() < budget) {
        std::vector<std::pair<pid_t, fs::path>> batch;
        for (int w = 0; w < kWorkers; ++w) {
            // Each worker's folder outlives its kills: every run starts from the file the last one left.
            fs::path data = dir.path() / ("worker" + std::to_string(w));
            fs::create_directories(data);
            batch.emplace_back(StartStorm(data, skip, 100000.0f), data);
        }
        const auto started = fs::file_time_type::clock::now();
        for (auto& [child, data] : batch) {
            const fs::path file = data / "SavedGame.json";
            AwaitSave(file, started);
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
            // The last record known to be on disk before the kill: the one the file must not fall behind.
            const float flushed = SavedGameTime(file);
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            ASSERT_GE(ModifiedAt(file), started) << "the run never saved";
            const float kept = SavedGameTime(file);
            EXPECT_GE(kept, 0.0f) << "kill " << kills << ": the file does not read";
            if (flushed >= 0.0f) {
                EXPECT_LE(kept, flushed) << "kill " << kills << ": an older record came back";
            }
            ++kills;
        }
        for (auto& [child, data] : batch) ExpectSoundSaveFile(data);
        if (HasFailure()) break;
    }
    std::printf("kills survived: %d\n", kills);
    EXPECT_GE(kills, 20) << "too few kills in the time allowed";
}

TEST(CrashSafetyTest, AFullDiskKeepsTheOldFileAndTheGameSaysSoOnce) {
    testing_support::TempDir dir;
    const fs::path skip = SkipScript(dir.path()), data = dir.path() / "data", file = data / "SavedGame.json";
    fs::create_directories(data);
    ASSERT_EQ(::waitpid(StartStorm(data, skip, 5.0f), nullptr, 0) > 0, true);
    const auto before = engine::Files::ReadAll(file);
    ASSERT_TRUE(before);

    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    // Too small for any save file: every write of this run fails.
    const pid_t child = StartStorm(data, skip, 20.0f, 64, out[1]);
    ::close(out[1]);
    std::string output;
    char bytes[4096];
    for (ssize_t got; (got = ::read(out[0], bytes, sizeof bytes)) > 0;) output.append(bytes, size_t(got));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_EQ(engine::Files::ReadAll(file), before);
    int told = 0;
    for (size_t at = 0; (at = output.find("Could not write the save file", at)) != std::string::npos; ++at) ++told;
    EXPECT_EQ(told, 1) << output;
    ExpectNothingLeftBehind(data);
    ExpectSoundSaveFile(data);
}

// SIGTERM or SIGINT at a moment of the storm, some milliseconds after a save.
struct SignalCase {
    int signal;
    int afterSaveMs;
};

class CrashSafetySignalTest : public testing::TestWithParam<SignalCase> {};

TEST_P(CrashSafetySignalTest, EndsTheRunAsTheGamesOwnExitDoes) {
    testing_support::TempDir dir;
    const fs::path data = dir.path() / "data", file = data / "SavedGame.json";
    fs::create_directories(data);
    const auto started = fs::file_time_type::clock::now();
    const pid_t child = StartStorm(data, SkipScript(dir.path()), 100000.0f);
    ASSERT_TRUE(AwaitSave(file, started)) << "the run never saved";
    std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().afterSaveMs));
    const float flushed = SavedGameTime(file);
    ::kill(child, GetParam().signal);
    int status = 0;
    ::waitpid(child, &status, 0);

    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const float kept = SavedGameTime(file);
    EXPECT_GE(kept, 0.0f) << "the file does not read";
    EXPECT_LE(kept, flushed) << "an older record came back";
    ExpectNothingLeftBehind(data);
    ExpectSoundSaveFile(data);
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashSafetySignalTest,
                         testing::Values(SignalCase{SIGTERM, 0}, SignalCase{SIGTERM, 7}, SignalCase{SIGTERM, 40},
                                         SignalCase{SIGINT, 0}, SignalCase{SIGINT, 7}, SignalCase{SIGINT, 40}),
                         [](const auto& info) {
                             return std::string(info.param.signal == SIGTERM ? "Term" : "Int") + "At" +
                                    std::to_string(info.param.afterSaveMs) + "ms";
                         });

}  // namespace
