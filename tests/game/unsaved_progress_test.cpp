/*
 * Opens the gameplay scene with a data folder that cannot be created, and checks that the player
 * hears of the failed save once while progress lives on in memory. The fixture's constructor sets
 * the bad path before the test opens a scene. The test then opens the same scene twice and marks
 * an item as found in between, so the second opening must take it from the record in memory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "inventory/inventory_manager.h"
#include "persistence/save_data.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::LogLevel;

// The gameplay scene on a device whose data folder cannot be written.
class UnsavedProgressTest : public testing_support::EngineTest {
protected:
    UnsavedProgressTest() {
        // A regular file stands where the path needs a folder, so file/data cannot be created
        // beneath it.
        std::ofstream(data.path() / "file") << "not a folder";
        engine::Application::SetPersistentDataPath(data.path() / "file" / "data");
    }
    std::string Popup() { return Object("/Canvas/MessagePopup")->GetComponent<engine::Text>()->text; }
    // The ad network's preferences cannot be written either; that has its own line.
    int SaveErrors() const {
        return log.Count(LogLevel::Error) - LoggedContaining(LogLevel::Error, "Could not write preferences");
    }
};

TEST_F(UnsavedProgressTest, ThePlayerIsToldOnceAndProgressLastsThroughARetry) {
    ASSERT_TRUE(OpenFile("GamePlay"));
    Frames(2);
    EXPECT_EQ(Popup().rfind("Progress cannot be saved: cannot create temporary file: ", 0), 0u) << Popup();
    EXPECT_EQ(LoggedContaining(LogLevel::Info, "New Game Creation Successful"), 0);
    EXPECT_EQ(SaveErrors(), 1);

    auto* inventory = scene().FindObjectOfType<InventoryManager>(true);
    ASSERT_TRUE(inventory);
    inventory->items[5]->Found();
    ASSERT_TRUE(OpenFile("GamePlay"));  // what Retry does
    Frames(2);

    EXPECT_TRUE(SaveData::Instance().InventoryFound[5]);
    EXPECT_TRUE(scene().FindObjectOfType<InventoryManager>(true)->items[5]->IsFound());
    // The reopened scene has an empty popup, and a count still at 1 shows that no second report
    // was logged.
    EXPECT_EQ(Popup(), "");
    EXPECT_EQ(SaveErrors(), 1);
}

}  // namespace
