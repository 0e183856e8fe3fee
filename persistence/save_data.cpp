/*
 * Builds progress records and keeps the current one in a single static object, which SetInstance
 * overwrites and Instance hands out.
 */
#include "persistence/save_data.h"

#include <utility>

SaveData::SaveData() = default;

// The initialisers follow the order in which the members are declared, which is the order they run
// in, not that of the parameters.
SaveData::SaveData(int levels, int coins, float gameTime, const std::array<float, 7>& houseTime, int savedSessionStatus,
                   const std::array<bool, 10>& inventoryFound, int letterCount, bool inventoryInitialized,
                   bool soundCheck, bool modeSelected, std::string modes, int modeIndexValue)
    : Level(levels),
      Coins(coins),
      GameTime(gameTime),
      HouseTime(houseTime),
      SavedSessionStatus(savedSessionStatus),
      InventoryInitialized(inventoryInitialized),
      InventoryFound(inventoryFound),
      LetterCount(letterCount),
      SoundCheck(soundCheck),
      ModeSelected(modeSelected),
      Modes(std::move(modes)),
      ModeIndexValue(modeIndexValue) {}

SaveData& SaveData::Instance() {
    // Built on the first call as a new record, so code running before any load still finds valid
    // values.
    static SaveData current;
    return current;
}

void SaveData::SetInstance(SaveData record) { Instance() = std::move(record); }
