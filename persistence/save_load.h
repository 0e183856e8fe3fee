#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "persistence/save_data.h"

// Writes the current record to "SavedGame.json" in the persistent data folder
// and reads it back, guarded by a SHA-256 digest of the record's content.
class SaveLoad {
public:
    SaveLoad() = delete;

    // Stores the digest in the current record and hands the file's bytes to
    // the save writer, which replaces the file off the main thread; only the
    // newest save waiting is written. When the file cannot be written the
    // record is kept in memory instead.
    static void SaveProgress();
    // Waits until every save is on disk and reports how the writes went (a
    // failure's error line and notice). Leaving a scene, pausing, quitting and
    // the engine's end do so by themselves; tests do before reading the file.
    static void Flush();
    // Fills the current record from the file and checks its digest; creates
    // the file when there is none. A record saved but not written yet is
    // newer than the file and is taken instead.
    static void LoadProgress();
    // The file, not the record in memory, is the shared truth: a fresh record
    // is filled from it.
    static void ReloadProgress();
    // Deletes the file, and drops any record saved but not written.
    static void DeleteProgress();
    // Once for each run of failed writes: the line telling the player that
    // progress cannot be saved, and why.
    static std::optional<std::string> TakeUnsavedNotice();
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
    // Moves the damaged file aside under a name of its own; false when it
    // could not, and the file must then stay as it is.
    static bool KeepDamagedFile(const std::string& path, const std::string& problem);
};
