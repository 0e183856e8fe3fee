/*
 * Creates the clue items at start and, on request, copies their names and found state onto the UI
 * slots. InitializeUI reads the list that Start fills, so it shows nothing if called earlier.
 */
#include "inventory/inventory_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "inventory/items.h"
#include "persistence/save_load.h"

void InventoryManager::Start() {
    SaveLoad::ReloadProgress();
    engine::Log::Info("Initializing new items");
    items = AllItems();
    // GetName returns an empty string until this has run for the item.
    for (auto& item : items) item->Initialize();
}

void InventoryManager::InitializeUI() {
    engine::Log::Info("Item length : " + std::to_string(items.size()) +
                      " UI length : " + std::to_string(itemUI.size()));
    // Fewer slots than items is a smaller view; more slots than items is
    // authored data gone wrong, and the spare slots are left alone.
    if (itemUI.size() > items.size())
        engine::Log::Error("InventoryManager: itemUI has " + std::to_string(itemUI.size()) + " slots for " +
                           std::to_string(items.size()) + " items; the extra slots are left as they are");
    // Bounds both lists: 12 slots for 10 items gives 10, and 6 slots gives 6.
    const size_t shown = std::min(itemUI.size(), items.size());
    for (size_t i = 0; i < shown; ++i) {
        if (!itemUI[i]) {
            engine::Log::Error("InventoryManager: itemUI slot " + std::to_string(i) +
                               " has not been assigned in the inspector !");
            continue;
        }
        ShowSlot(*itemUI[i], *items[i]);
    }
}

void InventoryManager::ShowSlot(engine::GameObject& slot, IItem& item) {
    // A slot without a "Name" child or label is skipped silently and still gets its image updated.
    if (auto* name = slot.Find("Name"))
        if (auto* label = name->GetComponent<engine::Text>()) label->text = item.GetName();
    auto* image = slot.GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Error("InventoryManager: itemUI slot \"" + slot.path() + "\" has no Image");
        return;
    }
    // Only the alpha changes, so the image keeps its colour and an item not yet found looks faded.
    image->color.a = item.IsFound() ? 1.0f : 0.3f;
}
