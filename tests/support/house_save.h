#pragma once
#include <filesystem>

#include "persistence/save_data.h"

namespace testing_support {

// The record a player has when the house begins: the earlier houses won, so
// the letter numbering goes on from their letter parts.
SaveData HouseRecord(int house);
// Writes the record as the save file of that data folder.
void WriteSave(const std::filesystem::path& dataDir, const SaveData& record);
// The save file of that data folder, as the game reads it.
SaveData ReadSave(const std::filesystem::path& dataDir);

}  // namespace testing_support
