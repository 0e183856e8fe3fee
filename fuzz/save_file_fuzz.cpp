// The save file as the game meets it: read at start-up and checked against
// its digest. Whatever the file holds, the game loads a record, and a record
// it has written reads back and is written again byte for byte.
#include <string>

#include "engine/core/files.h"
#include "fuzz/fuzz_support.h"
#include "persistence/save_json.h"
#include "persistence/save_load.h"

namespace {

void PrintedRecordsReadBackTheSame(std::string_view text) {
    SaveData record;
    if (persistence::SaveJson::Read(text, record)) return;
    const std::string printed = persistence::SaveJson::Print(record);
    SaveData again;
    fuzz::Require(!persistence::SaveJson::Read(printed, again), "a printed record reads back");
    fuzz::Require(persistence::SaveJson::Print(again) == printed, "a printed record prints the same again");
}

std::string SaveAndRead(const std::filesystem::path& file) {
    SaveLoad::SaveProgress();
    SaveLoad::Flush();
    return engine::Files::ReadAll(file).value_or("(unreadable)");
}

void LoadedFilesAreWrittenAgainIdentically(std::string_view text) {
    const auto file = fuzz::FreshDataDir() / "SavedGame.json";
    fuzz::Require(!engine::Files::WriteAtomic(file, text), "the input is written as the save file");
    SaveLoad::ReloadProgress();
    const std::string written = SaveAndRead(file);
    SaveLoad::ReloadProgress();
    fuzz::Require(SaveLoad::HashGenerator(SaveLoad::SaveObjectJSON()) == SaveData::Instance().hashOfSaveData,
                  "the written record passes its digest");
    fuzz::Require(SaveAndRead(file) == written, "a loaded record is written again byte for byte");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::Text(data, size);
    PrintedRecordsReadBackTheSame(text);
    LoadedFilesAreWrittenAgainIdentically(text);
    return 0;
}
