#pragma once
#include <memory>
#include <vector>

#include "inventory/clue_item.h"

// The ten clue items. Each one's flag index is its position in
// InventoryManager.items; the letters must stay at 1 to 4, in pick-up order.
class Bottle final : public ClueItem {
public:
    Bottle() : ClueItem(0, "Bottle") {}
};
class Letter1 final : public ClueItem {
public:
    Letter1() : ClueItem(1, "Letter Part I") {}
};
class Letter2 final : public ClueItem {
public:
    Letter2() : ClueItem(2, "Letter Part II") {}
};
class Letter3 final : public ClueItem {
public:
    Letter3() : ClueItem(3, "Letter Part III") {}
};
class Letter final : public ClueItem {
public:
    Letter() : ClueItem(4, "Full Letter Part") {}
};
class Purse final : public ClueItem {
public:
    Purse() : ClueItem(5, "Purse") {}
};
class Card final : public ClueItem {
public:
    Card() : ClueItem(6, "ID Card") {}
};
class Perfume final : public ClueItem {
public:
    Perfume() : ClueItem(7, "Perfume") {}
};
class BoneKey final : public ClueItem {
public:
    BoneKey() : ClueItem(8, "Bone Key") {}
};
class Shovel final : public ClueItem {
public:
    Shovel() : ClueItem(9, "Shovel") {}
};

// One of each, in flag order, not yet initialised.
inline std::vector<std::unique_ptr<IItem>> AllItems() {
    std::vector<std::unique_ptr<IItem>> items;
    items.push_back(std::make_unique<Bottle>());
    items.push_back(std::make_unique<Letter1>());
    items.push_back(std::make_unique<Letter2>());
    items.push_back(std::make_unique<Letter3>());
    items.push_back(std::make_unique<Letter>());
    items.push_back(std::make_unique<Purse>());
    items.push_back(std::make_unique<Card>());
    items.push_back(std::make_unique<Perfume>());
    items.push_back(std::make_unique<BoneKey>());
    items.push_back(std::make_unique<Shovel>());
    return items;
}
