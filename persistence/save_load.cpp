#include "persistence/save_load.h"

#include <openssl/evp.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "persistence/save_json.h"

namespace fs = std::filesystem;

namespace {
// A damaged file is kept under a name of its own; past this many copies
// something else is wrong, and the file is left where it is.
constexpr int maxDamagedCopies = 100;

// What the game saved that the file does not hold. It belongs to one save
// path, so a new data folder starts clean.
struct Unwritten {
    explicit Unwritten(std::string savePath = {}) : path(std::move(savePath)) {}

    std::string path;
    // The newest record saved but not written: reloads return it, so a
    // failed write loses nothing while the game runs.
    std::optional<SaveData> record;
    // A damaged file that could not be kept aside: never overwritten.
    bool damagedFileHeld = false;
    // The last write failure logged; the house timers save fifty times a
    // second, so a failure is reported once until a new reason.
    std::string loggedFailure;
    // The player hears of a failure once, until a write succeeds again.
    std::optional<std::string> notice;
    bool playerTold = false;
};
Unwritten unwritten;

Unwritten& UnwrittenFor(const std::string& path) {
    if (unwritten.path != path) unwritten = Unwritten(path);
    return unwritten;
}

// What is wrong with the file, if anything; only a sound file fills the record.
std::optional<std::string> ReadSaveFile(const std::string& path, SaveData& record) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return "not a file";
    auto text = engine::Files::ReadAll(path);
    if (!text) return "cannot be read";
    return persistence::SaveJson::Read(*text, record);
}

std::string DamagedCopyName(const std::string& path, int copy) {
    return path + ".damaged" + (copy == 1 ? "" : "." + std::to_string(copy));
}

bool Taken(const std::string& name) {
    std::error_code error;
    return fs::exists(fs::symlink_status(name, error));
}
}  // namespace

std::string SaveLoad::GetSavePath() { return (engine::Application::persistentDataPath() / "SavedGame.json").string(); }

void SaveLoad::SaveProgress() { WriteProgress(); }

bool SaveLoad::WriteProgress() {
    SaveData& record = SaveData::Instance();
    record.hashOfSaveData = HashGenerator(SaveObjectJSON());

    const std::string path = GetSavePath();
    Unwritten& state = UnwrittenFor(path);
    auto failure = state.damagedFileHeld
                       ? std::optional<std::string>("a damaged save file is in its place")
                       : engine::Files::WriteAtomic(path, persistence::SaveJson::Print(record));
    if (!failure) {
        state = Unwritten(path);
        return true;
    }
    state.record = record;
    if (!state.playerTold) state.notice = "Progress cannot be saved: " + *failure;
    state.playerTold = true;
    if (state.damagedFileHeld) return false;  // its error line said so already

    std::string message = "Could not write the save file " + path + ", progress is kept in memory only: " + *failure;
    if (message != state.loggedFailure) engine::Log::Error(message);
    state.loggedFailure = std::move(message);
    return false;
}

std::optional<std::string> SaveLoad::TakeUnsavedNotice() {
    Unwritten& state = UnwrittenFor(GetSavePath());
    return std::exchange(state.notice, std::nullopt);
}

void SaveLoad::LoadProgress() {
    const std::string path = GetSavePath();
    if (const auto& newest = UnwrittenFor(path).record) {
        SaveData::SetInstance(*newest);
        return;
    }
    std::error_code error;
    if (!fs::exists(path, error)) {
        if (WriteProgress()) engine::Log::Info("New Game Creation Successful --> " + path);
        return;
    }

    if (auto problem = ReadSaveFile(path, SaveData::Instance())) {
        UnwrittenFor(path).damagedFileHeld = !KeepDamagedFile(path, *problem);
        ResetProgress();
    } else if (HashGenerator(SaveObjectJSON()) != SaveData::Instance().hashOfSaveData) {
        ResetProgress();
    }
    engine::Log::Info("Game Load Successful --> " + path);
}

void SaveLoad::ResetProgress() {
    SaveData::SetInstance(SaveData());
    if (!UnwrittenFor(GetSavePath()).damagedFileHeld) DeleteProgress();
    SaveProgress();
    engine::Log::Warning("Save file modification detected, Resetting your progress !");
}

// A damaged file is never trusted, but it is not destroyed either.
bool SaveLoad::KeepDamagedFile(const std::string& path, const std::string& problem) {
    const std::string damaged = "Damaged save file " + path + ": " + engine::Log::Printable(problem);
    const char* const leftAlone = "; the file is left as it is and progress is kept in memory only";
    int copy = 1;
    while (copy <= maxDamagedCopies && Taken(DamagedCopyName(path, copy))) ++copy;
    if (copy > maxDamagedCopies) {
        engine::Log::Error(damaged + "; it could not be kept, " + DamagedCopyName(path, 1) + " to " +
                           DamagedCopyName(path, maxDamagedCopies) + " are all taken" + leftAlone);
        return false;
    }
    const std::string kept = DamagedCopyName(path, copy);
    std::error_code error;
    fs::rename(path, kept, error);
    if (error) {
        engine::Log::Error(damaged + "; it could not be kept as " + kept + ": " + error.message() + leftAlone);
        return false;
    }
    engine::Log::Error(damaged + "; kept as " + kept);
    return true;
}

void SaveLoad::ReloadProgress() {
    SaveData::SetInstance(SaveData());
    LoadProgress();
}

void SaveLoad::DeleteProgress() {
    const std::string path = GetSavePath();
    // What was not written goes too; a damaged file that could not be kept
    // aside stays, and the next load looks at it again.
    Unwritten& state = UnwrittenFor(path);
    state.record.reset();
    if (std::exchange(state.damagedFileHeld, false)) return;
    std::error_code error;
    fs::remove(path, error);
    if (error) engine::Log::Error("Could not delete the save file " + path + ": " + error.message());
}

SaveData SaveLoad::SaveObjectCreator() {
    const SaveData& r = SaveData::Instance();
    return SaveData(r.Level, r.Coins, r.GameTime, r.HouseTime, r.SavedSessionStatus, r.InventoryFound, r.LetterCount,
                    r.InventoryInitialized, r.SoundCheck, r.ModeSelected, r.Modes, r.ModeIndexValue);
}

std::string SaveLoad::SaveObjectJSON() { return persistence::SaveJson::Print(SaveObjectCreator()); }

std::string SaveLoad::HashGenerator(std::string_view saveContent) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(saveContent.data(), saveContent.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        engine::Log::Error("SHA-256 digest could not be computed");
        return {};
    }
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * size);
    for (unsigned int i = 0; i < size; ++i) {
        hex += hexDigits[digest[i] >> 4];
        hex += hexDigits[digest[i] & 0x0f];
    }
    return hex;
}
