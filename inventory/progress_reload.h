#pragma once
#include "persistence/save_data.h"
#include "persistence/save_load.h"

namespace inventory {

// The reload step: the save file, not the record in memory, is the shared
// truth, so a fresh record is filled from it.
inline void ReloadProgress() {
    SaveData::SetInstance(SaveData());
    SaveLoad::LoadProgress();
}

}  // namespace inventory
