/*
 * Builds save records and passes them to and from disk through the game's own SaveData and
 * SaveLoad, so writing or reading one also changes the process-wide data path.
 */
#include "tests/support/house_save.h"

#include <algorithm>

#include "engine/core/application.h"
#include "persistence/save_load.h"

namespace testing_support {

SaveData HouseRecord(int house) {
    SaveData record;
    record.Level = house;
    // House 3 gives 3, house 6 still gives 4.
    record.LetterCount = std::min(house, 4);
    return record;
}

void WriteSave(const std::filesystem::path& dataDir, const SaveData& record) {
    engine::Application::SetPersistentDataPath(dataDir);
    SaveData::SetInstance(record);
    SaveLoad::SaveProgress();
    SaveLoad::Flush();
}

SaveData ReadSave(const std::filesystem::path& dataDir) {
    engine::Application::SetPersistentDataPath(dataDir);
    SaveLoad::ReloadProgress();
    return SaveData::Instance();
}

}  // namespace testing_support
