#include "persistence/save_load.h"

#include <openssl/evp.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "persistence/save_json.h"
#include "persistence/save_writer.h"

namespace fs = std::filesystem;

namespace {
// What the game saved that the file does not hold. It belongs to one save
// path, so a new data folder starts clean.
struct Unwritten {
    explicit Unwritten(std::string savePath = {}) : path(std::move(savePath)) {}

    // The newest record handed to the writer and not reported back yet.
    struct Writing {
        std::uint64_t ticket;
        SaveData record;
    };

    std::string path;
    // A reload returns it, as the file will hold it in a moment.
    std::optional<Writing> inFlight;
    // The newest record whose write failed: reloads return it, so a failed
    // write loses nothing while the game runs.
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

// Scene changes, pausing, quitting and the engine's end wait for it.
persistence::SaveWriter& Writer() {
    static persistence::SaveWriter writer;
    static const bool settled = (engine::Application::AddSettleHook(SaveLoad::Flush), true);
    (void)settled;
    return writer;
}

void KeepInMemory(Unwritten& state, const SaveData& record, const std::string& failure) {
    state.record = record;
    if (!state.playerTold) state.notice = "Progress cannot be saved: " + failure;
    state.playerTold = true;
    if (state.damagedFileHeld) return;  // its error line said so already

    std::string message =
        "Could not write the save file " + state.path + ", progress is kept in memory only: " + failure;
    if (message != state.loggedFailure) engine::Log::Error(message);
    state.loggedFailure = std::move(message);
}

// On the main thread, so the game sees every change of this state there.
void Delivered(persistence::WriteResult result) {
    if (result.path != unwritten.path || !unwritten.inFlight) return;  // another data folder by now
    Unwritten& state = unwritten;
    const bool newest = state.inFlight->ticket == result.ticket;
    if (result.failure) {
        KeepInMemory(state, state.inFlight->record, result.failure.reason());
    } else {
        auto newer = newest ? std::nullopt : std::move(state.inFlight);
        state = Unwritten(std::move(result.path));
        state.inFlight = std::move(newer);
    }
    if (newest) state.inFlight.reset();
}

void DeliverWriterResults() {
    for (auto& result : Writer().TakeResults()) Delivered(std::move(result));
}

// Whether the file now holds the current record; for the rare saves whose
// outcome the next log line tells.
bool SaveAndWait() {
    SaveLoad::SaveProgress();
    SaveLoad::Flush();
    return !unwritten.record;
}

// What is wrong with the file, if anything; only a sound file fills the record.
engine::Failure ReadSaveFile(const std::string& path, SaveData& record) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return "not a file";
    auto file = engine::Files::ReadRegular(path, persistence::SaveJson::saveLimits.maxBytes);
    if (!file.bytes) return file.failure;
    return persistence::SaveJson::Read(*file.bytes, record);
}
}  // namespace

std::string SaveLoad::GetSavePath() { return (engine::Application::persistentDataPath() / "SavedGame.json").string(); }

// The disk is the writer's: here the record is only printed and digested.
void SaveLoad::SaveProgress() {
    DeliverWriterResults();
    SaveData& record = SaveData::Instance();
    record.hashOfSaveData = HashGenerator(SaveObjectJSON());

    const std::string path = GetSavePath();
    Unwritten& state = UnwrittenFor(path);
    if (state.damagedFileHeld)
        KeepInMemory(state, record, "a damaged save file is in its place");
    else
        state.inFlight = Unwritten::Writing{Writer().Submit(path, persistence::SaveJson::Print(record)), record};
}

void SaveLoad::Flush() {
    Writer().WaitIdle();
    DeliverWriterResults();
}

std::optional<std::string> SaveLoad::TakeUnsavedNotice() {
    DeliverWriterResults();
    Unwritten& state = UnwrittenFor(GetSavePath());
    return std::exchange(state.notice, std::nullopt);
}

void SaveLoad::LoadProgress() {
    DeliverWriterResults();
    const std::string path = GetSavePath();
    Unwritten& state = UnwrittenFor(path);
    if (state.inFlight || state.record) {
        SaveData::SetInstance(state.inFlight ? state.inFlight->record : *state.record);
        // Read from the file a moment later, the same record would say so.
        if (!state.record) engine::Log::Info("Game Load Successful --> " + path);
        return;
    }
    std::error_code error;
    if (!fs::exists(path, error)) {
        if (SaveAndWait()) engine::Log::Info("New Game Creation Successful --> " + path);
        return;
    }

    if (auto problem = ReadSaveFile(path, SaveData::Instance())) {
        state.damagedFileHeld = !KeepDamagedFile(path, problem.reason());
        ResetProgress();
    } else if (HashGenerator(SaveObjectJSON()) != SaveData::Instance().hashOfSaveData) {
        state.damagedFileHeld = !KeepDamagedFile(path, "its digest does not match its content");
        ResetProgress();
    }
    engine::Log::Info("Game Load Successful --> " + path);
}

void SaveLoad::ResetProgress() {
    SaveData::SetInstance(SaveData());
    if (!UnwrittenFor(GetSavePath()).damagedFileHeld) DeleteProgress();
    SaveAndWait();
    engine::Log::Warning("Save file modification detected, Resetting your progress !");
}

// A damaged file is never trusted, but it is not destroyed either.
bool SaveLoad::KeepDamagedFile(const std::string& path, const std::string& problem) {
    const std::string damaged = "Damaged save file " + path + ": " + engine::Log::Printable(problem);
    auto copy = engine::Files::KeepDamaged(path);
    if (copy.kept.empty()) {
        engine::Log::Error(damaged + "; " + copy.failure +
                           "; the file is left as it is and progress is kept in memory only");
        return false;
    }
    engine::Log::Error(damaged + "; kept as " + copy.kept.string());
    return true;
}

void SaveLoad::ReloadProgress() {
    SaveData::SetInstance(SaveData());
    LoadProgress();
}

void SaveLoad::DeleteProgress() {
    // A write still waiting would bring the file back.
    Writer().Drop();
    Flush();
    const std::string path = GetSavePath();
    // What was not written goes too; a damaged file that could not be kept
    // aside stays, and the next load looks at it again.
    Unwritten& state = UnwrittenFor(path);
    state.inFlight.reset();
    state.record.reset();
    if (std::exchange(state.damagedFileHeld, false)) return;
    std::error_code error;
    fs::remove(path, error);
    if (error) engine::Log::Error("Could not delete the save file " + path + ": " + error.message());
}

SaveData SaveLoad::SaveObjectCreator() {
    const SaveData& current = SaveData::Instance();
    SaveData digested;
    SaveData::Reflect([&](std::string_view, auto field, SaveData::Digest digest) {
        if (digest == SaveData::Digest::covered) digested.*field = current.*field;
    });
    return digested;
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
