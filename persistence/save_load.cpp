#include "persistence/save_load.h"

#include <openssl/evp.h>

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "persistence/save_json.h"

namespace fs = std::filesystem;

namespace {
// The last write failure logged; the house timers save fifty times a second,
// so a failure is reported once until the next success or a new reason.
std::string lastWriteFailure;

// What is wrong with the file, if anything; only a sound file fills the record.
std::optional<std::string> ReadSaveFile(const std::string& path, SaveData& record) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return "not a file";
    auto text = engine::Files::ReadAll(path);
    if (!text) return "cannot be read";
    return persistence::SaveJson::Read(*text, record);
}
}  // namespace

std::string SaveLoad::GetSavePath() { return (engine::Application::persistentDataPath() / "SavedGame.json").string(); }

void SaveLoad::SaveProgress() {
    SaveData& record = SaveData::Instance();
    record.hashOfSaveData = HashGenerator(SaveObjectJSON());

    const std::string path = GetSavePath();
    auto failure = engine::Files::WriteAtomic(path, persistence::SaveJson::Print(record));
    if (!failure) {
        lastWriteFailure.clear();
        return;
    }
    std::string message = "Could not write the save file " + path + ", progress is kept in memory only: " + *failure;
    if (message == lastWriteFailure) return;
    engine::Log::Error(message);
    lastWriteFailure = std::move(message);
}

void SaveLoad::LoadProgress() {
    const std::string path = GetSavePath();
    std::error_code error;
    if (!fs::exists(path, error)) {
        engine::Log::Info("New Game Creation Successful --> " + path);
        SaveProgress();
        return;
    }

    if (auto problem = ReadSaveFile(path, SaveData::Instance())) {
        KeepDamagedFile(path, *problem);
        ResetProgress();
    } else if (HashGenerator(SaveObjectJSON()) != SaveData::Instance().hashOfSaveData) {
        ResetProgress();
    }
    engine::Log::Info("Game Load Successful --> " + path);
}

void SaveLoad::ResetProgress() {
    SaveData::SetInstance(SaveData());
    DeleteProgress();
    SaveProgress();
    engine::Log::Warning("Save file modification detected, Resetting your progress !");
}

// A damaged file is never trusted, but it is not destroyed either.
void SaveLoad::KeepDamagedFile(const std::string& path, const std::string& problem) {
    const std::string kept = path + ".damaged";
    std::error_code error;
    fs::rename(path, kept, error);
    if (error)
        engine::Log::Error("Damaged save file " + path + ": " + problem + "; it could not be kept as " + kept + ": " +
                           error.message());
    else
        engine::Log::Error("Damaged save file " + path + ": " + problem + "; kept as " + kept);
}

void SaveLoad::ReloadProgress() {
    SaveData::SetInstance(SaveData());
    LoadProgress();
}

void SaveLoad::DeleteProgress() {
    const std::string path = GetSavePath();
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
