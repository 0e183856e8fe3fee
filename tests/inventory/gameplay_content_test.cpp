/*
 * Opens the authored gameplay scene and checks how its inventory view and its dealt objects are
 * wired. One test presses the button of the view and compares each slot with the item of the same
 * index. The other starts no deal itself: it reads where the objects stand after the first frame
 * and compares their parents with the markers listed for their house.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "inventory/inventory_manager.h"
#include "inventory/object_spawner.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::GameObject;

// The authored gameplay scene's inventory view and dealt objects.
class GameplayContentTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenFile("GamePlay"));
        Frames(1);
    }
};

TEST_F(GameplayContentTest, ClueButtonRefreshesTheTenSlots) {
    auto* manager = scene().FindObjectOfType<InventoryManager>(true);
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->itemUI.size(), 10u);
    ASSERT_EQ(manager->items.size(), 10u);
    // Found before the click, because the click is what refreshes the view. One found item among
    // ten tells the full alpha apart from the dimmed one.
    manager->items[5]->Found();

    // The view is reached through a slot, so the button has to sit under the same parent as the
    // slots.
    GameObject* view = manager->itemUI[0]->parent();
    auto* button = view->Find("InventoryButton")->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();

    EXPECT_TRUE(Logged(engine::LogLevel::Info, "Item length : 10 UI length : 10"));
    for (size_t i = 0; i < 10; ++i) {
        GameObject* slot = manager->itemUI[i];
        SCOPED_TRACE(slot->path());
        EXPECT_EQ(slot->parent(), view);
        EXPECT_EQ(slot->Find("Name")->GetComponent<engine::Text>()->text, manager->items[i]->GetName());
        EXPECT_FLOAT_EQ(slot->GetComponent<engine::Image>()->color.a, i == 5 ? 1.0f : 0.3f);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Each house's objects stand on the markers of their own house, one each.
TEST_F(GameplayContentTest, DealtObjectsStandOnTheirHousesMarkers) {
    auto* spawner = scene().FindObjectOfType<ObjectSpawner>(true);
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->house.size(), 7u);
    for (size_t h = 0; h < spawner->house.size(); ++h) {
        const auto& entries = spawner->house[h].objectData;
        SCOPED_TRACE("house " + std::to_string(h + 1));
        EXPECT_GE(entries.size(), 2u);
        // The markers are collected in a pass of their own, since an object may stand on the
        // marker of another entry in its house. `used` then catches a marker taken twice, as
        // insert reports false for a duplicate.
        std::set<GameObject*> markers, used;
        for (const ObjectData& entry : entries) markers.insert(entry.objPosition);
        for (const ObjectData& entry : entries) {
            GameObject* marker = entry.obj->parent();
            EXPECT_TRUE(markers.count(marker)) << entry.obj->name << " left its house";
            EXPECT_TRUE(used.insert(marker).second) << "two objects on " << marker->name;
            EXPECT_LT(glm::distance(entry.obj->transform().position(), marker->transform().position()), 1e-4f);
            EXPECT_NE(entry.obj->GetComponent<engine::BoxCollider>(), nullptr) << entry.obj->name;
            // This is the marker authored for the entry, which need not be the one its object was
            // dealt to.
            EXPECT_NE(entry.objPosition->parent(), entry.obj) << "markers stay behind when objects move";
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
