#pragma once
#include <string>
#include <string_view>

#include "inventory/i_item.h"

enum class ItemIndex : int;

// What the ten clue items share: a display name set by Initialize and a found
// flag at a fixed index of SaveData.InventoryFound.
class ClueItem : public IItem {
public:
    void Initialize() override;
    std::string GetName() override { return Name; }
    void Found() override;
    bool IsFound() override;

protected:
    ClueItem(ItemIndex index, std::string_view nameText) : flagIndex_(int(index)), nameText_(nameText) {}

private:
    int flagIndex_;
    std::string_view nameText_;
    std::string Name;  // empty until Initialize
};
