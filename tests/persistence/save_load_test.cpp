/*
 * Drives SaveLoad against a real file in a temporary folder and checks what reaches the disk, the
 * current SaveData record and the log. Saving puts a digest of the covered members into the record
 * and hands the file to a writer, so Flush has to come before the file is looked at. Reloading
 * reads the file, compares the digest and, on damage or a mismatch, moves the file aside and
 * starts a new record. When a file cannot be written or kept aside, progress lives on in memory,
 * and later reloads return that newest record instead of the file.
 */
#include "persistence/save_load.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "persistence/save_json.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using nlohmann::json;

namespace {

const char* const tamperWarning = "Save file modification detected, Resetting your progress !";

// The file of a new record, as it must be byte for byte.
std::string NewRecordText(const std::string& hash) {
    std::string text = R"({
    "Level": 1,
    "Coins": 0,
    "GameTime": 2705.0,
    "ExtraTime": 905.0,
    "HouseFixedTime": [
        905.0,
        905.0,
        950.0,
        930.0,
        930.0,
        330.0,
        330.0
    ],
    "HouseTime": [
        605.0,
        305.0,
        950.0,
        930.0,
        930.0,
        330.0,
        330.0
    ],
    "SavedSessionStatus": 0,
    "InventoryInitialized": false,
    "InventoryFound": [
        false,
        false,
        false,
        false,
        false,
        false,
        false,
        false,
        false,
        false
    ],
    "LetterCount": 1,
    "SoundCheck": true,
    "ModeSelected": true,
    "Modes": "Easy",
    "ModeIndexValue": 1,
    "hashOfSaveData": "HASH"
})";
    // The search is case-sensitive, so it finds the placeholder and not the member name
    // hashOfSaveData.
    return text.replace(text.find("HASH"), 4, hash);
}

// The data path and the current record are shared by the whole process, so SetUp points the path
// at this test's own folder and puts a new record in place of what an earlier test left.
class SaveLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir.path());
        SaveData::SetInstance(SaveData());
    }

    // What every component does when it starts.
    void Reload() { SaveLoad::ReloadProgress(); }
    // The file as the save writer leaves it.
    std::string FileText() const {
        // Waits for the queued save. A missing file gives a text that matches no expected content,
        // so the comparison fails with a readable message.
        SaveLoad::Flush();
        return engine::Files::ReadAll(savePath).value_or("<no file>");
    }
    // The flush keeps a save still in the queue from replacing this text later. Binary mode writes
    // the bytes as given, and the unnamed stream is closed at the end of its statement, so the
    // file is complete on return.
    void WriteFile(const std::string& text) const {
        SaveLoad::Flush();
        std::ofstream(savePath, std::ios::binary) << text;
    }
    // nlohmann::json sorts object members by name, so each edit also reorders and re-indents the
    // file. A reload that accepts the result shows that the digest is taken from the values read,
    // not from the file's text.
    void EditFile(const std::function<void(json&)>& edit) const {
        json file = json::parse(FileText());
        edit(file);
        WriteFile(file.dump(2));
    }
    int LoggedContaining(const std::string& part) const {
        return int(std::count_if(log.entries().begin(), log.entries().end(),
                                 [&](const engine::LogEntry& e) { return e.text.find(part) != std::string::npos; }));
    }
    // Looks at the last two lines only, because a line about the damaged file comes before them.
    // ASSERT_GE leaves just this helper, not the test that called it.
    void ExpectResetLogged() const {
        const auto& lines = log.entries();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], (engine::LogEntry{LogLevel::Warning, tamperWarning}));
        EXPECT_EQ(lines.back(), (engine::LogEntry{LogLevel::Info, "Game Load Successful --> " + savePath.string()}));
    }
    // The file is first compared using the digest held in memory, then that digest is computed
    // again, so a wrong digest present in both places is caught too.
    void ExpectFreshRecordOnDisk() const {
        EXPECT_EQ(FileText(), NewRecordText(SaveData::Instance().hashOfSaveData));
        EXPECT_EQ(SaveData::Instance().Level, 1);
        EXPECT_EQ(SaveData::Instance().hashOfSaveData, SaveLoad::HashGenerator(SaveLoad::SaveObjectJSON()));
    }

    // Declared before savePath, whose initializer reads it.
    testing_support::TempDir dir;
    fs::path savePath = dir.path() / "SavedGame.json";
    engine::LogCapture log;
};

TEST_F(SaveLoadTest, FirstRunWritesTheNewRecordWithItsDigest) {
    SaveLoad::LoadProgress();

    EXPECT_EQ(
        log.entries(),
        (std::vector<engine::LogEntry>{{LogLevel::Info, "New Game Creation Successful --> " + savePath.string()}}));
    const std::string hash = SaveData::Instance().hashOfSaveData;
    EXPECT_EQ(FileText(), NewRecordText(hash));

    // The digest covers everything but ExtraTime, HouseFixedTime and itself.
    EXPECT_EQ(hash, SaveLoad::HashGenerator(NewRecordText("")));
    EXPECT_EQ(hash.size(), 64u);
    EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Pins the digest to SHA-256, written as 64 lower-case hex digits for its 32 bytes.
    EXPECT_EQ(SaveLoad::HashGenerator("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(SaveLoadTest, ProgressSurvivesAReloadAndRewritesIdentically) {
    SaveLoad::LoadProgress();
    SaveData::Instance().Level = 4;
    SaveData::Instance().HouseTime[3] = 123.456f;
    SaveData::Instance().InventoryFound[5] = true;
    SaveData::Instance().Modes = "Hard";
    SaveData::Instance().StartedHouse = 4;
    SaveData::Instance().GameTimeAtHouseStart = 1000.5f;
    SaveLoad::SaveProgress();
    const std::string saved = FileText();
    // Saving an unchanged record must give the same bytes, as must saving again after the reload
    // below; a float printed inexactly would drift here.
    SaveLoad::SaveProgress();
    EXPECT_EQ(FileText(), saved);

    log.Clear();
    Reload();
    EXPECT_EQ(log.entries(),
              (std::vector<engine::LogEntry>{{LogLevel::Info, "Game Load Successful --> " + savePath.string()}}));
    EXPECT_EQ(SaveData::Instance().Level, 4);
    EXPECT_EQ(SaveData::Instance().HouseTime[3], 123.456f);
    EXPECT_TRUE(SaveData::Instance().InventoryFound[5]);
    EXPECT_EQ(SaveData::Instance().Modes, "Hard");
    EXPECT_EQ(SaveData::Instance().StartedHouse, 4);
    EXPECT_EQ(SaveData::Instance().GameTimeAtHouseStart, 1000.5f);
    SaveLoad::SaveProgress();
    EXPECT_EQ(FileText(), saved);
}

// Each round saves a good record with Level 3, makes one edit and reloads. Removing Level fails
// because the missing member reads as 1 while the digest was made for 3. The digest in capitals
// fails because the comparison respects case.
TEST_F(SaveLoadTest, EditedCoveredMembersResetTheProgressAndTheFileIsKeptAside) {
    const std::pair<const char*, std::function<void(json&)>> edits[] = {
        {"Level raised", [](json& f) { f["Level"] = 5; }},
        {"item found", [](json& f) { f["InventoryFound"][3] = true; }},
        {"house time", [](json& f) { f["HouseTime"][0] = 604.5; }},
        {"mode", [](json& f) { f["Modes"] = "Practice"; }},
        {"digest removed", [](json& f) { f.erase("hashOfSaveData"); }},
        {"digest in capitals",
         [](json& f) {
             std::string hash = f["hashOfSaveData"];
             for (char& c : hash) c = char(std::toupper(c));
             f["hashOfSaveData"] = hash;
         }},
        {"level progress removed", [](json& f) { f.erase("Level"); }},
    };
    int copy = 0;
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        SaveData::SetInstance(SaveData());
        SaveData::Instance().Level = 3;
        SaveData::Instance().GameTime = 1000.0f;
        SaveLoad::SaveProgress();
        EditFile(edit);
        const std::string edited = FileText();
        // The condition is evaluated before the chosen branch, so to_string sees the raised count:
        // the names run .damaged, .damaged.2, .damaged.3. Copies from earlier rounds are still in
        // the folder, which is why the number grows.
        const fs::path kept = savePath.string() + (++copy == 1 ? ".damaged" : ".damaged." + std::to_string(copy));
        log.Clear();

        Reload();

        ExpectResetLogged();
        EXPECT_EQ(log.entries().front(),
                  (engine::LogEntry{LogLevel::Error, "Damaged save file " + savePath.string() +
                                                         ": its digest does not match its content; kept as " +
                                                         kept.string()}));
        EXPECT_EQ(engine::Files::ReadAll(kept), edited);
        // Nothing is rescued from the edited file: GameTime was 1000 there and is back at the new
        // record's 2705.
        EXPECT_EQ(SaveData::Instance().GameTime, 2705.0f);
        ExpectFreshRecordOnDisk();
    }
}

// Coins may be missing here because the saved value was 0, the same as in a new record, so the
// record read back has the same digest.
TEST_F(SaveLoadTest, UncoveredMembersAndLayoutMayChange) {
    const std::pair<const char*, std::function<void(json&)>> edits[] = {
        {"extra time", [](json& f) { f["ExtraTime"] = 60; }},
        {"house fixed time", [](json& f) { f["HouseFixedTime"][2] = 10.5; }},
        {"unknown member", [](json& f) { f["Unknown"]["a"] = 1; }},
        {"coins missing but unchanged", [](json& f) { f.erase("Coins"); }},
        {"nothing", [](json&) {}},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        SaveData::SetInstance(SaveData());
        SaveData::Instance().Level = 3;
        SaveLoad::SaveProgress();
        EditFile(edit);  // also re-indents by two spaces
        log.Clear();

        Reload();

        EXPECT_EQ(log.entries(),
                  (std::vector<engine::LogEntry>{{LogLevel::Info, "Game Load Successful --> " + savePath.string()}}));
        EXPECT_EQ(SaveData::Instance().Level, 3);
    }

    json edited = json::parse(FileText());
    edited["ExtraTime"] = 60;
    edited["HouseFixedTime"][2] = 10.5;
    WriteFile(edited.dump());  // one line, no indentation
    Reload();
    EXPECT_EQ(SaveData::Instance().ExtraTime, 60.0f);
    EXPECT_EQ(SaveData::Instance().HouseFixedTime[2], 10.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// A reload fills gaps from a new record, not from the one in memory: ExtraTime was 60 and comes
// back as 905. It is not covered, so the digest still matches. Coins is covered; without it the
// file reads as 0 while 7 was digested, and the progress is reset.
TEST_F(SaveLoadTest, MissingMembersKeepTheRecordsValues) {
    SaveData::Instance().ExtraTime = 60.0f;
    SaveData::Instance().Coins = 7;
    SaveLoad::SaveProgress();
    EditFile([](json& f) { f.erase("ExtraTime"); });
    Reload();
    EXPECT_EQ(SaveData::Instance().ExtraTime, 905.0f);
    EXPECT_EQ(SaveData::Instance().Coins, 7);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // A missing covered member passes only when its new-record value is what was digested.
    EditFile([](json& f) { f.erase("Coins"); });
    Reload();
    EXPECT_EQ(log.Count(LogLevel::Warning, tamperWarning), 1);
    EXPECT_EQ(SaveData::Instance().Coins, 0);
}

// The flag says whether the change must alter the digest. The values 2704.98 and 329.98 are only
// 0.02 below the new record's, so even a small step in time has to count. ExtraTime and
// HouseFixedTime must leave it as it is.
TEST_F(SaveLoadTest, DigestFollowsEveryCoveredMemberOnly) {
    const std::pair<std::function<void(SaveData&)>, bool> changes[] = {
        {[](SaveData& r) { r.Level = 2; }, true},
        {[](SaveData& r) { r.Coins = 1; }, true},
        {[](SaveData& r) { r.GameTime = 2704.98f; }, true},
        {[](SaveData& r) { r.HouseTime[6] = 329.98f; }, true},
        {[](SaveData& r) { r.SavedSessionStatus = 1; }, true},
        {[](SaveData& r) { r.InventoryInitialized = true; }, true},
        {[](SaveData& r) { r.InventoryFound[9] = true; }, true},
        {[](SaveData& r) { r.LetterCount = 2; }, true},
        {[](SaveData& r) { r.SoundCheck = false; }, true},
        {[](SaveData& r) { r.ModeSelected = false; }, true},
        {[](SaveData& r) { r.Modes = "Hard"; }, true},
        {[](SaveData& r) { r.ModeIndexValue = 3; }, true},
        {[](SaveData& r) { r.StartedHouse = 2; }, true},
        {[](SaveData& r) { r.GameTimeAtHouseStart = 2705.0f; }, true},
        {[](SaveData& r) { r.ExtraTime = 60.0f; }, false},
        {[](SaveData& r) { r.HouseFixedTime[0] = 1.0f; }, false},
    };
    SaveLoad::SaveProgress();
    // SaveProgress stores the digest in the current record before it returns, so no flush is
    // needed to read it.
    const std::string baseline = SaveData::Instance().hashOfSaveData;
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE("change " + std::to_string(i));
        SaveData::SetInstance(SaveData());
        changes[i].first(SaveData::Instance());
        SaveLoad::SaveProgress();
        EXPECT_EQ(SaveData::Instance().hashOfSaveData != baseline, changes[i].second);
    }
}

// Terminal and log get no raw bytes from a damaged file.
bool PlainAscii(const std::string& line) {
    // Bytes 0x20 to 0x7E pass; control characters such as ESC, DEL at 0x7F and bytes above it do
    // not.
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7F; });
}

// The files pile up in one folder, so each round must find the next free name and leave the
// earlier copies as they are. The last file is valid JSON but too deep: the outer object and 17
// nested arrays make 18 levels. The texts with raw control and non-UTF-8 bytes check that the log
// line shows them escaped.
TEST_F(SaveLoadTest, EachDamagedFileIsKeptUnderANameOfItsOwnAndProgressReset) {
    const std::pair<std::string, std::string> files[] = {
        {"", "not JSON"},
        {"{\"Level\": 5,", "not JSON"},
        {"\xEF\xBB\xBF garbage \xFF\xFE", "not JSON"},
        {"{\"Modes\": \"\xFF\x1B[2J\x7F\"}", "not JSON"},
        {"[]", "not a JSON object"},
        {"{\"Level\": \"5\"}", "member \"Level\" is not a 32-bit whole number"},
        {"{\"HouseTime\": [605, 305, 950, 930, 930, 330]}", "member \"HouseTime\" is not an array of 7 numbers"},
        {"{\"HouseFixedTime\": [1, 2, 3, 4, 5, 6, 7, 8]}", "member \"HouseFixedTime\" is not an array of 7 numbers"},
        {"{\"InventoryFound\": [true]}", "member \"InventoryFound\" is not an array of 10 booleans"},
        {"{\"Level\": 3, \"GameTime\": 1e39}", "member \"GameTime\" is not a number in the 32-bit float range"},
        {"{\"ExtraTime\": 1e39}", "member \"ExtraTime\" is not a number in the 32-bit float range"},
        {"{\"Level\": 2, \"Deep\": " + std::string(17, '[') + std::string(17, ']') + "}",
         "it nests 18 levels deep, more than the 16 a file of its kind may have"},
    };
    std::vector<fs::path> copies;
    std::string lines;
    for (const auto& [damaged, problem] : files) {
        SCOPED_TRACE(damaged);
        const fs::path kept =
            dir.path() /
            (copies.empty() ? "SavedGame.json.damaged" : "SavedGame.json.damaged." + std::to_string(copies.size() + 1));
        copies.push_back(kept);
        WriteFile(damaged);
        log.Clear();

        Reload();

        ASSERT_FALSE(log.entries().empty());
        const engine::LogEntry& first = log.entries().front();
        EXPECT_EQ(first.level, LogLevel::Error);
        EXPECT_EQ(first.text.rfind("Damaged save file " + savePath.string() + ": " + problem, 0), 0u) << first.text;
        EXPECT_TRUE(first.text.ends_with("; kept as " + kept.string())) << first.text;
        EXPECT_TRUE(PlainAscii(first.text)) << first.text;
        lines += first.text;
        EXPECT_EQ(engine::Files::ReadAll(kept), damaged);
        ExpectResetLogged();
        ExpectFreshRecordOnDisk();
    }
    // The doubled backslashes look for the escape spelled out in characters, not for the raw byte.
    EXPECT_NE(lines.find("last read: '\\xEF\\xBB\\xBF g'"), std::string::npos) << lines;
    EXPECT_NE(lines.find("last read: '\"\\xFF'"), std::string::npos) << lines;
    // Reads all copies again at the end, since a later round could have overwritten an earlier
    // one.
    for (std::size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(engine::Files::ReadAll(copies[i]), files[i].first);
}

// The name with .tmp is already taken by a link to another file. The save has to succeed without
// changing that file or the link, and the save itself must be a regular file; symlink_status does
// not follow links, so a link moved into its place would show.
TEST_F(SaveLoadTest, ASymlinkAtTheTemporaryNameIsNotWrittenThrough) {
    const fs::path victim = dir.path() / "victim";
    std::ofstream(victim) << "victim";
    fs::create_symlink(victim, savePath.string() + ".tmp");
    SaveData::Instance().Level = 3;

    SaveLoad::SaveProgress();
    SaveLoad::Flush();
    Reload();

    EXPECT_EQ(engine::Files::ReadAll(victim), "victim");
    EXPECT_EQ(fs::read_symlink(savePath.string() + ".tmp"), victim);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(savePath)));
    EXPECT_EQ(SaveData::Instance().Level, 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A folder also counts as a taken name, so the copy goes to .damaged.2.
TEST_F(SaveLoadTest, ADamagedCopyInTheWayIsLeftAlone) {
    fs::create_directory(dir.path() / "SavedGame.json.damaged");
    std::ofstream(dir.path() / "SavedGame.json.damaged" / "inside") << "kept";
    WriteFile("{");

    Reload();

    EXPECT_TRUE(log.entries().front().text.ends_with("kept as " + savePath.string() + ".damaged.2"));
    EXPECT_EQ(engine::Files::ReadAll(dir.path() / "SavedGame.json.damaged" / "inside"), "kept");
    EXPECT_EQ(engine::Files::ReadAll(dir.path() / "SavedGame.json.damaged.2"), "{");
    ExpectFreshRecordOnDisk();
}

TEST_F(SaveLoadTest, ADamagedFileThatCannotBeKeptStaysAndTheGamePlaysOnInMemory) {
    // A hundred copies kept already: no name is left for another one.
    std::ofstream(dir.path() / "SavedGame.json.damaged") << "old";
    // With the plain .damaged above, copies 2 to 100 take up all hundred names.
    for (int copy = 2; copy <= 100; ++copy)
        std::ofstream(dir.path() / ("SavedGame.json.damaged." + std::to_string(copy))) << "old";
    const std::string damaged = "{\"Level\": 5,";
    WriteFile(damaged);

    Reload();

    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    const std::string& line = log.entries().front().text;
    EXPECT_EQ(line.rfind("Damaged save file " + savePath.string() + ": not JSON", 0), 0u) << line;
    EXPECT_TRUE(line.ends_with("; the file is left as it is and progress is kept in memory only")) << line;
    EXPECT_FALSE(fs::exists(dir.path() / "SavedGame.json.damaged.101"));
    EXPECT_EQ(FileText(), damaged);
    EXPECT_EQ(SaveData::Instance().Level, 1);

    // With the damaged file still in place, a save stays in memory and the reload gives back Level
    // 2 instead of reading the file again, so no second error is logged.
    SaveData::Instance().Level = 2;
    SaveLoad::SaveProgress();
    Reload();
    EXPECT_EQ(FileText(), damaged);
    EXPECT_EQ(SaveData::Instance().Level, 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    auto notice = SaveLoad::TakeUnsavedNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->rfind("Progress cannot be saved: ", 0), 0u) << *notice;

    // Resetting the saved data never destroys the damaged file; it is looked at anew.
    SaveLoad::DeleteProgress();
    // DeleteProgress drops the record held in memory, so this reload reads the file again, logs
    // the second error and starts at Level 1.
    Reload();
    EXPECT_EQ(FileText(), damaged);
    EXPECT_EQ(SaveData::Instance().Level, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// The folder's content turns up under the new name, so what could not be read was moved whole.
// That frees the name for the new record's file.
TEST_F(SaveLoadTest, UnreadableFileIsKeptAsideAndProgressReset) {
    fs::create_directory(savePath);  // cannot be read as a file, even by root
    std::ofstream(savePath / "inside") << "kept";

    Reload();

    ASSERT_FALSE(log.entries().empty());
    EXPECT_EQ(log.entries().front(),
              (engine::LogEntry{LogLevel::Error, "Damaged save file " + savePath.string() + ": not a file; kept as " +
                                                     savePath.string() + ".damaged"}));
    EXPECT_EQ(engine::Files::ReadAll(dir.path() / "SavedGame.json.damaged" / "inside"), "kept");
    ExpectResetLogged();
    ExpectFreshRecordOnDisk();
}

// Writes past the first few bytes of a file fail, even for root. Nothing
// may print to a file while it lasts.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        // Only the soft limit is lowered; the hard one stays, so the destructor may raise it again
        // without special rights. A save file is far longer than 64 bytes.
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

TEST_F(SaveLoadTest, UnwritableFileKeepsTheOldOneAndReloadsGiveTheNewestRecord) {
    SaveData::Instance().Level = 3;
    SaveLoad::SaveProgress();
    const std::string old = FileText();
    log.Clear();

    {
        // The flush belongs inside this scope, or the queued write could run after the limit is
        // lifted and succeed. The checks wait until the scope has ended, because a failing one
        // would print.
        FullDisk full;
        SaveData::Instance().Level = 4;
        SaveData::Instance().InventoryFound[5] = true;
        SaveLoad::SaveProgress();
        SaveLoad::SaveProgress();  // fifty times a second: one line, not fifty
        SaveLoad::Flush();         // the writer's outcome is told on the main thread
    }

    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.entries()[0].text.find(savePath.string()), std::string::npos) << log.entries()[0].text;
    // The failed write has not touched the previous save.
    EXPECT_EQ(FileText(), old);

    // Every component reloads when it starts: the clue just found stays found.
    Reload();
    Reload();
    EXPECT_EQ(SaveData::Instance().Level, 4);
    EXPECT_TRUE(SaveData::Instance().InventoryFound[5]);
    EXPECT_EQ(FileText(), old);

    // Once a save succeeds, the record kept in memory no longer takes precedence: the reload below
    // picks up ExtraTime from the edited file.
    SaveLoad::SaveProgress();
    EXPECT_NE(FileText(), old);
    EditFile([](json& f) { f["ExtraTime"] = 60; });  // the file is the truth again
    Reload();
    EXPECT_EQ(SaveData::Instance().Level, 4);
    EXPECT_EQ(SaveData::Instance().ExtraTime, 60.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// The data folder would have to lie beneath a regular file, so it cannot be created under any
// user.
TEST_F(SaveLoadTest, DataFolderThatCannotBeWrittenKeepsProgressInMemoryAndSaysSoOnce) {
    std::ofstream(dir.path() / "file") << "not a folder";
    engine::Application::SetPersistentDataPath(dir.path() / "file" / "data");

    // Each start gets back the record of the one before and changes it, and twelve failed saves
    // log one error. The last round sets LetterCount to 11 + 2 = 13, which the reload after the
    // loop must return.
    for (int start = 0; start < 12; ++start) {
        Reload();
        SaveData::Instance().LetterCount = start + 2;
        SaveLoad::SaveProgress();
    }

    EXPECT_EQ(LoggedContaining("New Game Creation Successful"), 0);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.entries()[0].text.find("progress is kept in memory only"), std::string::npos);
    Reload();
    EXPECT_EQ(SaveData::Instance().LetterCount, 13);
    EXPECT_EQ(SaveData::Instance().hashOfSaveData.size(), 64u);

    // The notice is handed out once: taking it empties it, and another failed save does not bring
    // it back.
    auto notice = SaveLoad::TakeUnsavedNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->rfind("Progress cannot be saved: cannot create temporary file: ", 0), 0u) << *notice;
    EXPECT_FALSE(SaveLoad::TakeUnsavedNotice());
    SaveLoad::SaveProgress();
    EXPECT_FALSE(SaveLoad::TakeUnsavedNotice());

    // Resetting the saved data drops what was kept in memory as well.
    SaveLoad::DeleteProgress();
    Reload();
    EXPECT_EQ(SaveData::Instance().LetterCount, 1);
}

// Deleting with no file present is silent. The second delete follows a save without a flush, so a
// write still in the queue must not bring the file back.
TEST_F(SaveLoadTest, DeleteProgressRemovesTheFileIfThereIsOne) {
    SaveLoad::DeleteProgress();
    SaveLoad::SaveProgress();
    SaveLoad::DeleteProgress();
    EXPECT_FALSE(fs::exists(savePath));
    EXPECT_TRUE(log.entries().empty());
}

// SaveObjectCreator returns a copy in which ExtraTime, HouseFixedTime and the digest have their
// new-record values; this is what makes the digest ignore them.
TEST(SaveDataRecord, DigestCopyKeepsOnlyCoveredMembers) {
    SaveData::SetInstance(SaveData());
    SaveData& current = SaveData::Instance();
    current.ExtraTime = 60.0f;
    current.HouseFixedTime[1] = 1.0f;
    current.hashOfSaveData = "abc";
    current.LetterCount = 3;
    SaveData copy = SaveLoad::SaveObjectCreator();
    EXPECT_EQ(copy.ExtraTime, 905.0f);
    EXPECT_EQ(copy.HouseFixedTime, SaveData().HouseFixedTime);
    EXPECT_EQ(copy.hashOfSaveData, "");
    EXPECT_EQ(copy.LetterCount, 3);

    // The second constructor makes the same copy.
    current.StartedHouse = 2;
    const SaveData& r = current;
    // This constructor takes no StartedHouse, so it is set afterwards. Comparing the printed texts
    // covers all written members at once.
    SaveData constructed(r.Level, r.Coins, r.GameTime, r.HouseTime, r.SavedSessionStatus, r.InventoryFound,
                         r.LetterCount, r.InventoryInitialized, r.SoundCheck, r.ModeSelected, r.Modes,
                         r.ModeIndexValue);
    constructed.StartedHouse = r.StartedHouse;
    EXPECT_EQ(persistence::SaveJson::Print(constructed), SaveLoad::SaveObjectJSON());

    // SetInstance assigns into the existing object, so a reference from Instance() stays valid but
    // sees its values change.
    SaveData::SetInstance(SaveData());
    EXPECT_EQ(current.LetterCount, 1);  // replaced in place: the old reference sees the new record
}

}  // namespace
