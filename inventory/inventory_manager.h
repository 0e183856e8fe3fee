#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "inventory/i_item.h"

// The ten clue items of the gameplay scene and the view of them. An item's
// position in `items` is its index into SaveData.InventoryFound.
class InventoryManager : public engine::Component {
    HF_COMPONENT(InventoryManager)
public:
    std::vector<std::unique_ptr<IItem>> items;
    // Slot i shows item i: an image, and a "Name" child with a text label.
    std::vector<engine::GameObject*> itemUI;

    void Start() override;
    // Refreshes the view; bound to a control of the inventory view.
    void InitializeUI();

    void Reflect(engine::Fields& f) override { f("itemUI", itemUI); }
    static void RegisterOperations(engine::OperationRegistrar<InventoryManager>& r) {
        r("InitializeUI", &InventoryManager::InitializeUI);
    }

private:
    void ShowSlot(engine::GameObject& slot, IItem& item);
};
