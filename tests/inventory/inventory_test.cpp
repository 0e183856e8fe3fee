/*
 * Tests the ten inventory items, their saving and the view that shows them, mostly in small scenes
 * built by hand. Open makes a scene with a manager and a chosen number of slots, and InitializeUI
 * then copies names and found states into those slots. Found state lives both in the SaveData
 * instance and in the save file, so tests that need a fresh start replace the instance, and remove
 * the file as well when the progress must go.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "inventory/inventory_manager.h"
#include "inventory/items.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::GameObject;
using engine::LogLevel;

// The order matters: position i is the item's index in the manager, its slot in the view and its
// flag in InventoryFound.
const char* const kNames[] = {"Bottle", "Letter Part I", "Letter Part II", "Letter Part III", "Full Letter Part",
                              "Purse",  "ID Card",       "Perfume",        "Bone Key",        "Shovel"};

class InventoryTest : public testing_support::EngineTest {
protected:
    // The file as the save writer leaves it.
    std::filesystem::path SaveFile() const {
        // The flush comes before the path is handed out, so a test that checks or removes the file
        // does so after the pending writes.
        SaveLoad::Flush();
        return data.path() / "SavedGame.json";
    }

    // A gameplay scene with the inventory and a view of `slots` slots, each
    // with its "Name" label unless told otherwise.
    InventoryManager* Open(int slots, bool labels = true) {
        auto scene = std::make_unique<engine::Scene>("GamePlay");
        auto* manager = scene->CreateObject("Inventory")->AddComponent<InventoryManager>();
        auto* view = scene->CreateObject("View");
        for (int i = 0; i < slots; ++i) {
            auto* slot = scene->CreateObject("Slot" + std::to_string(i), view);
            // An alpha of 0.5 is neither the 1.0 of a found item nor the 0.3 of a missing one, so
            // a slot that was never refreshed can be recognised.
            slot->AddComponent<engine::Image>()->color = {0.2f, 0.4f, 0.6f, 0.5f};
            if (labels) scene->CreateObject("Name", slot)->AddComponent<engine::Text>()->text = "untouched";
            manager->itemUI.push_back(slot);
        }
        // The slots are in itemUI before the scene starts. The engine takes over the scene, and
        // the manager pointer stays usable because its object lives on inside it.
        engine->OpenScene(std::move(scene));
        Frames(1);
        return manager;
    }
    static float Alpha(GameObject* slot) { return slot->GetComponent<engine::Image>()->color.a; }
    static std::string Label(GameObject* slot) { return slot->Find("Name")->GetComponent<engine::Text>()->text; }
};

TEST_F(InventoryTest, StartBuildsTheTenItemsInOrderFromTheSaveFile) {
    // No slots at all: the items must be built without a view to show them.
    InventoryManager* manager = Open(0);
    EXPECT_TRUE(Logged(LogLevel::Info, "Initializing new items"));
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    ASSERT_EQ(manager->items.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(manager->items[i]->GetName(), kNames[i]);
        EXPECT_FALSE(manager->items[i]->IsFound()) << kNames[i];
    }
}

TEST_F(InventoryTest, NamesAreEmptyUntilInitialize) {
    auto items = AllItems();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(items[i]->GetName(), "");
        items[i]->Initialize();
        EXPECT_EQ(items[i]->GetName(), kNames[i]);
    }
}

TEST_F(InventoryTest, FoundWritesTheSaveFileEveryTime) {
    InventoryManager* manager = Open(0);
    IItem& purse = *manager->items[5];
    for (int call = 0; call < 2; ++call) {
        // Removing the file before each call proves that the call itself wrote it, including the
        // second one, when the item is already found.
        std::filesystem::remove(SaveFile());
        purse.Found();
        EXPECT_TRUE(std::filesystem::exists(SaveFile())) << "call " << call;
        EXPECT_TRUE(purse.IsFound());
    }
    EXPECT_TRUE(SaveData::Instance().InventoryFound[5]);
    EXPECT_FALSE(SaveData::Instance().InventoryFound[4]);
}

TEST_F(InventoryTest, FoundItemSurvivesARestart) {
    Open(10)->items[6]->Found();
    // With the instance replaced, the second Open can learn about item 6 from the file alone.
    SaveData::SetInstance(SaveData());  // a new process knows only the file
    InventoryManager* manager = Open(10);
    EXPECT_TRUE(manager->items[6]->IsFound());
    manager->InitializeUI();
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(Alpha(manager->itemUI[i]), i == 6 ? 1.0f : 0.3f) << i;
}

TEST_F(InventoryTest, ViewShowsNamesAndDimsWhatIsNotFound) {
    struct Case {
        int slots;
        bool error;
    };
    // Fewer slots than items, just as many, and more. Only 12 slots log an error, as slots 10 and
    // 11 have no item to show.
    for (auto c : {Case{3, false}, Case{10, false}, Case{12, true}}) {
        SCOPED_TRACE(c.slots);
        log.Clear();
        InventoryManager* manager = Open(c.slots);
        manager->items[0]->Found();
        EXPECT_EQ(Label(manager->itemUI[0]), "untouched") << "starting the scene does not refresh the view";
        manager->InitializeUI();
        EXPECT_TRUE(Logged(LogLevel::Info, "Item length : 10 UI length : " + std::to_string(c.slots)));
        EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 1 : 0);
        for (int i = 0; i < c.slots; ++i) {
            GameObject* slot = manager->itemUI[i];
            auto color = slot->GetComponent<engine::Image>()->color;
            EXPECT_FLOAT_EQ(color.r, 0.2f);
            EXPECT_FLOAT_EQ(color.b, 0.6f);
            // Slots 10 and 11 of the last case take the other branch and must keep the label and
            // alpha that Open gave them.
            if (i < 10) {
                EXPECT_EQ(Label(slot), kNames[i]);
                EXPECT_FLOAT_EQ(color.a, i == 0 ? 1.0f : 0.3f) << i;
            } else {
                EXPECT_EQ(Label(slot), "untouched") << "spare slots are left alone";
                EXPECT_FLOAT_EQ(color.a, 0.5f);
            }
        }
        // Both the file and the instance go, or the item found in this case would already be found
        // when the next one starts.
        std::filesystem::remove(SaveFile());
        SaveData::SetInstance(SaveData());
    }
}

TEST_F(InventoryTest, SlotWithoutNameLabelIsStillDimmed) {
    // The slots have an Image but no child called "Name", which must neither stop the dimming nor
    // log an error.
    InventoryManager* manager = Open(2, false);
    manager->InitializeUI();
    EXPECT_FLOAT_EQ(Alpha(manager->itemUI[1]), 0.3f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(InventoryTest, ViewLoadsFromASceneFile) {
    OpenJson(R"({ "objects": [
        { "name": "View", "children": [ { "name": "Slot0", "components": [ { "type": "Image" } ],
            "children": [ { "name": "Name", "components": [ { "type": "Text" } ] } ] } ] },
        { "name": "Inventory", "components": [ { "type": "InventoryManager", "fields": { "itemUI": ["/View/Slot0"] } } ] } ] })");
    Frames(1);
    auto* manager = Object("/Inventory")->GetComponent<InventoryManager>();
    ASSERT_NE(manager, nullptr);
    // Calling by name also checks that the component offers the operation under that name, which a
    // direct call would not show.
    ASSERT_TRUE(manager->CallOperation("InitializeUI"));
    EXPECT_EQ(Label(Object("/View/Slot0")), "Bottle");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
