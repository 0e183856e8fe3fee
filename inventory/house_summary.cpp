/*
 * Copies the last house's result from the game controller into three labels, looking it up afresh
 * on each update.
 */
#include "inventory/house_summary.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/flow_helpers.h"
#include "game/game_controller.h"
#include "inventory/inventory_manager.h"

namespace {

void Show(engine::Text* label, const std::string& text) {
    // Writes only when the text differs, since Update calls this every frame with mostly unchanged
    // figures.
    if (label && label->text != text) label->text = text;
}

std::string ClueNames(const std::vector<int>& clues, const InventoryManager* inventory) {
    std::string names;
    for (int index : clues) {
        // An index outside the item list, or a scene without an inventory, falls back to a number
        // such as "clue 3".
        const bool known = inventory && index >= 0 && index < int(inventory->items.size());
        names += (names.empty() ? "" : ", ") +
                 (known ? inventory->items[size_t(index)]->GetName() : "clue " + std::to_string(index));
    }
    return names.empty() ? "none" : names;
}

}  // namespace

void HouseSummary::Update() {
    const GameController* controller = GameController::instance;
    // Level 0 means there is no result to show, so the labels keep their text.
    if (!controller || controller->lastHouse().level == 0) return;
    const HouseResult& house = controller->lastHouse();
    // 125 seconds become 2 and 5 for the clock; a negative time becomes 0.
    const int left = std::max(0, int(house.timeLeft));
    Show(CoinsText, "Coins : " + std::to_string(house.coins));
    Show(TimeText, "Time left : " + flow::ClockText(left / 60, left % 60));
    Show(CluesText, "Clues : " + ClueNames(house.clues, gameObject().scene()->FindObjectOfType<InventoryManager>()));
}
