#include "inventory/clue_item.h"

#include "inventory/progress_reload.h"

void ClueItem::Initialize() {
    inventory::ReloadProgress();
    Name = std::string(nameText_);
}

void ClueItem::Found() {
    SaveData::Instance().InventoryFound[flagIndex_] = true;
    SaveLoad::SaveProgress();
}

bool ClueItem::IsFound() { return SaveData::Instance().InventoryFound[flagIndex_]; }
