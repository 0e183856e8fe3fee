#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "inventory/clue_item.h"

// Each clue item's position in InventoryManager.items, which is also its
// found flag in the save file; the letters must stay at 1 to 4, in pick-up
// order.
enum class ItemIndex : int { Bottle, Letter1, Letter2, Letter3, Letter, Purse, Card, Perfume, BoneKey, Shovel };

// The ten clue items.
struct Bottle final : ClueItem {
    Bottle() : ClueItem(ItemIndex::Bottle, "Bottle") {}
};
struct Letter1 final : ClueItem {
    Letter1() : ClueItem(ItemIndex::Letter1, "Letter Part I") {}
};
struct Letter2 final : ClueItem {
    Letter2() : ClueItem(ItemIndex::Letter2, "Letter Part II") {}
};
struct Letter3 final : ClueItem {
    Letter3() : ClueItem(ItemIndex::Letter3, "Letter Part III") {}
};
struct Letter final : ClueItem {
    Letter() : ClueItem(ItemIndex::Letter, "Full Letter Part") {}
};
struct Purse final : ClueItem {
    Purse() : ClueItem(ItemIndex::Purse, "Purse") {}
};
struct Card final : ClueItem {
    Card() : ClueItem(ItemIndex::Card, "ID Card") {}
};
struct Perfume final : ClueItem {
    Perfume() : ClueItem(ItemIndex::Perfume, "Perfume") {}
};
struct BoneKey final : ClueItem {
    BoneKey() : ClueItem(ItemIndex::BoneKey, "Bone Key") {}
};
struct Shovel final : ClueItem {
    Shovel() : ClueItem(ItemIndex::Shovel, "Shovel") {}
};

template <class... Item>
std::vector<std::unique_ptr<IItem>> MakeItems() {
    std::vector<std::unique_ptr<IItem>> items;
    (items.push_back(std::make_unique<Item>()), ...);
    return items;
}

// One of each, in flag order, not yet initialised.
inline std::vector<std::unique_ptr<IItem>> AllItems() {
    return MakeItems<Bottle, Letter1, Letter2, Letter3, Letter, Purse, Card, Perfume, BoneKey, Shovel>();
}

// The player's words for what the hand can carry; the rules go on matching
// the scene names. A name missing here is shown as it stands.
inline std::string DisplayName(std::string_view sceneName) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kNames{{
        {"water_can", "Water can"},
        {"OriginalKey", "Key"},
        {"Key", "Red key"},
        {"Meat", "Meat"},
    }};
    for (const auto& [scene, shown] : kNames)
        if (scene == sceneName) return std::string(shown);
    return std::string(sceneName);
}
