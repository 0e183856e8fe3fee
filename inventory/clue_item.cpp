/*
 * Reads and sets one found flag in the shared save data; Found saves at once, so no later save is
 * needed.
 */
#include "inventory/clue_item.h"

#include "persistence/save_load.h"

void ClueItem::Initialize() {
    SaveLoad::ReloadProgress();
    Name = std::string(nameText_);
}

void ClueItem::Found() {
    SaveData::Instance().InventoryFound[flagIndex_] = true;
    SaveLoad::SaveProgress();
}

bool ClueItem::IsFound() { return SaveData::Instance().InventoryFound[flagIndex_]; }
