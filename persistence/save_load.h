#pragma once
#include <string>
#include <string_view>

#include "persistence/save_data.h"

// Writes the current record to "SavedGame.json" in the persistent data folder
// and reads it back, guarded by a SHA-256 digest of the record's content.
class SaveLoad {
public:
    SaveLoad() = delete;

    // Stores the digest in the current record and replaces the file with it.
    static void SaveProgress();
    // Fills the current record from the file and checks its digest; creates
    // the file when there is none.
    static void LoadProgress();
    // The file, not the record in memory, is the shared truth: a fresh record
    // is filled from it.
    static void ReloadProgress();
    static void DeleteProgress();
    // The digest copy: the current record's values without ExtraTime,
    // HouseFixedTime and the digest itself.
    static SaveData SaveObjectCreator();
    // The digest input: the printed JSON of SaveObjectCreator().
    static std::string SaveObjectJSON();
    // SHA-256 of the text, 64 lowercase hexadecimal characters.
    static std::string HashGenerator(std::string_view saveContent);

private:
    static std::string GetSavePath();
    static void ResetProgress();
    static void KeepDamagedFile(const std::string& path, const std::string& problem);
};
