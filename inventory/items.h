#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "inventory/clue_item.h"

// The ten clue items. Each one's flag index is its position in
// InventoryManager.items; the letters must stay at 1 to 4, in pick-up order.
struct Bottle final : ClueItem {
    Bottle() : ClueItem(0, "Bottle") {}
};
struct Letter1 final : ClueItem {
    Letter1() : ClueItem(1, "Letter Part I") {}
};
struct Letter2 final : ClueItem {
    Letter2() : ClueItem(2, "Letter Part II") {}
};
struct Letter3 final : ClueItem {
    Letter3() : ClueItem(3, "Letter Part III") {}
};
struct Letter final : ClueItem {
    Letter() : ClueItem(4, "Full Letter Part") {}
};
struct Purse final : ClueItem {
    Purse() : ClueItem(5, "Purse") {}
};
struct Card final : ClueItem {
    Card() : ClueItem(6, "ID Card") {}
};
struct Perfume final : ClueItem {
    Perfume() : ClueItem(7, "Perfume") {}
};
struct BoneKey final : ClueItem {
    BoneKey() : ClueItem(8, "Bone Key") {}
};
struct Shovel final : ClueItem {
    Shovel() : ClueItem(9, "Shovel") {}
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
