// The save file reaches the disk on the writer's thread: what the game sees
// of it, what a normal end and what a crash leave behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "app/runner.h"
#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "persistence/save_json.h"
#include "persistence/save_load.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

// POSIX leaves the declaration of environ to the program; KillSaveStorm passes it on so that the
// child gets this process's environment.
extern char** environ;

namespace fs = std::filesystem;
using engine::LogLevel;

namespace {

// Every test starts with a default record in memory and a data folder of its own, so no record
// carries over from the test before.
class SaveWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir.path());
        SaveData::SetInstance(SaveData());
    }
    // Runs before the members are destroyed, so a write still waiting is finished while dir
    // exists.
    void TearDown() override { SaveLoad::Flush(); }

    // The fallback text can't equal a printed record, so a missing file fails the comparison and
    // says why.
    std::string FileText() const { return engine::Files::ReadAll(savePath).value_or("<no file>"); }
    std::vector<engine::LogEntry> Loaded() const {
        return {{LogLevel::Info, "Game Load Successful --> " + savePath.string()}};
    }

    // Must stay above savePath, whose initialiser calls dir.path(); members are built in the order
    // they are declared.
    testing_support::TempDir dir;
    fs::path savePath = dir.path() / "SavedGame.json";
    engine::LogCapture log;
};

TEST_F(SaveWriterTest, ManySavesInARowLeaveTheNewestRecordOnDisk) {
    for (int step = 1; step <= 500; ++step) {
        SaveData::Instance().GameTime = float(step);
        // Cycles through slots 0 to 6, so successive records differ in more than GameTime; step
        // 500 writes slot 3.
        SaveData::Instance().HouseTime[step % 7] = float(step);
        SaveLoad::SaveProgress();
    }
    const std::string newest = persistence::SaveJson::Print(SaveData::Instance());

    SaveLoad::Flush();

    EXPECT_EQ(FileText(), newest);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    // Memory goes back to defaults first, so the 500 checked below can only have come from the
    // load.
    SaveData::SetInstance(SaveData());
    SaveLoad::LoadProgress();
    // The log was not cleared since the test began, so this also shows that the 500 saves and the
    // flush added no entry.
    EXPECT_EQ(log.entries(), Loaded());
    EXPECT_EQ(SaveData::Instance().GameTime, 500.0f);
}

TEST_F(SaveWriterTest, LoadsAndDeletesRightAfterASaveSeeTheNewestRecord) {
    SaveLoad::LoadProgress();
    for (int level = 2; level <= 40; ++level) {
        SaveData::Instance().Level = level;
        SaveLoad::SaveProgress();
        log.Clear();
        // There is no Flush between save and reload: the reload itself has to yield the record
        // just saved, even if its write is still waiting.
        SaveLoad::ReloadProgress();
        ASSERT_EQ(SaveData::Instance().Level, level);
        ASSERT_EQ(log.entries(), Loaded());
    }

    // A write still waiting must not bring a deleted file back.
    SaveData::Instance().Level = 7;
    SaveLoad::SaveProgress();
    SaveLoad::DeleteProgress();
    // Gives a write that outlived the delete its chance to land; without this wait the file could
    // be missing merely because the writer was late.
    SaveLoad::Flush();
    EXPECT_FALSE(fs::exists(savePath));
    log.Clear();
    SaveLoad::ReloadProgress();
    EXPECT_EQ(SaveData::Instance().Level, 1);
    EXPECT_EQ(
        log.entries(),
        (std::vector<engine::LogEntry>{{LogLevel::Info, "New Game Creation Successful --> " + savePath.string()}}));
}

TEST_F(SaveWriterTest, TheRunnerEndsWithTheNewestRecordOnDisk) {
    app::Options options;
    options.headless = true;
    options.scene = "GamePlay";  // its level start saves on the first frame
    options.seconds = 1.0f / 60.0f;
    options.dataDir = dir.path();
    options.contentDir = testing_support::ContentDir();

    ASSERT_EQ(app::RunHeadless(options), 0);

    EXPECT_FALSE(SaveData::Instance().ModeSelected);
    EXPECT_EQ(FileText(), persistence::SaveJson::Print(SaveData::Instance()));  // no wait of our own
}

// Runs the save storm in a child process and kills it, without warning,
// `delay` after it has reported `flushes` waits for the disk. Returns the
// GameTime it last reported on disk; 0 when it said nothing in time.
int KillSaveStorm(const fs::path& data, int flushes, std::chrono::microseconds delay) {
    int out[2];
    // O_CLOEXEC shuts both pipe ends in the child when it starts its program, while the copy made
    // on its stdout stays open. The parent closes its own write end after the spawn, or read would
    // never see the end of the output when the child dies.
    if (::pipe2(out, O_CLOEXEC) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::string program = HF_SAVE_STORM, folder = data.string();
    char* argv[] = {program.data(), folder.data(), nullptr};
    pid_t child = 0;
    const bool started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    int reported = 0;
    std::string lines;
    // One deadline covers the whole wait: each poll gets only the time left, so a slow trickle of
    // output can't stretch it past 20 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int seen = 0; started && seen < flushes;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{out[0], POLLIN, 0};
        char bytes[256];
        ssize_t got = 0;
        if (left.count() <= 0 || ::poll(&ready, 1, int(left.count())) <= 0 ||
            (got = ::read(out[0], bytes, sizeof bytes)) <= 0)
            break;
        lines.append(bytes, size_t(got));
        // A read may end in mid-line or bring several lines: whole lines are taken off the front
        // and a tail waits for the next read. Two reports in one read are both counted, so the
        // newest number is kept even when it goes past `flushes`.
        for (size_t end; (end = lines.find('\n')) != std::string::npos; lines.erase(0, end + 1), ++seen)
            reported = std::stoi(lines.substr(lines.find(' ') + 1, end));
    }
    std::this_thread::sleep_for(delay);  // the kill lands anywhere in the writes that follow
    // After a failed spawn child holds no usable pid, and kill with pid 0 would hit this process's
    // own group. waitpid returns once the child is gone, so nothing writes into the folder while
    // the caller reads it.
    if (started) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    ::close(out[0]);
    return reported;
}

TEST(SaveCrashTest, AProcessKilledWhileSavingLeavesAFileThatPassesItsDigest) {
    // The fixed seed gives the same numbers on each run; every round waits for 1 to 3 reports and
    // then 0 to 2999 microseconds more.
    std::mt19937 random(1234);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        testing_support::TempDir dir;
        const int onDisk = KillSaveStorm(dir.path(), 1 + int(random() % 3), std::chrono::microseconds(random() % 3000));
        ASSERT_GT(onDisk, 0) << "the save storm never reported";

        engine::Application::SetPersistentDataPath(dir.path());
        SaveData::SetInstance(SaveData());
        engine::LogCapture log;
        SaveLoad::LoadProgress();

        const std::string path = (dir.path() / "SavedGame.json").string();
        EXPECT_EQ(log.entries(), (std::vector<engine::LogEntry>{{LogLevel::Info, "Game Load Successful --> " + path}}));
        // The report is a lower bound, as the child goes on saving until the kill: after "flushed
        // 200" the file may hold 200 or any later step.
        EXPECT_GE(SaveData::Instance().GameTime, float(onDisk));
    }
}

}  // namespace
