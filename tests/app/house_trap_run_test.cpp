/*
 * Plays a scripted headless run through the app's runner and then judges it twice: by its exit
 * status and log, and by the scene it dumped. The script itself checks the popup while the game
 * runs; the dump shows the doors, the popup and the trigger as the run left them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/runner.h"
#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {
using engine::LogLevel;
using nlohmann::json;

// The game as a headless run plays it: past the opening cutscene, the player
// walks through the front door of the first house, which slams and locks
// behind them.
TEST(HouseTrapRunTest, WalkingIntoTheFirstHouseLocksBothEntranceDoors) {
    testing_support::TempDir dir;
    app::Options options;
    options.headless = true;
    options.scene = "GamePlay";
    options.seconds = 40.0f;
    options.dataDir = dir.path() / "data";
    options.contentDir = testing_support::ContentDir();
    options.inputScript = dir.path() / "input.json";
    options.dumpScene = dir.path() / "out.json";
    const std::string message = "Oh no! door got locked. Find a way to get out";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the run reads it. The doubled braces make each step an object with one key.
    std::ofstream(options.inputScript) << json::array(
        {{{"tap", "/CutScene/Skip"}},
         {{"walkTo", "/Level1/Hall"}},
         {{"wait", 1}},
         {{"expect", {{"path", "/Canvas/MessagePopup"}, {"text", message}}}}});
    engine::LogCapture log;
    EXPECT_EQ(app::RunHeadless(options), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    json dump = json::parse(std::ifstream(options.dumpScene));
    auto object = [&](const std::string& path) {
        for (auto& o : dump["objects"])
            if (o["path"] == path) return o;
        ADD_FAILURE() << path << " is not in the dump";
        return json();
    };
    auto field = [&](const std::string& path, const std::string& type, const std::string& name) {
        // A missing object comes back as null, whose components are an empty loop, so the lookup
        // reports a second failure and returns null instead of crashing.
        json o = object(path);
        for (auto& c : o["components"])
            if (c["type"] == type) return c["fields"][name];
        ADD_FAILURE() << path << " carries no " << type;
        return json();
    };
    for (const char* door : {"/Level1/Doors/EntranceDoorLeft", "/Level1/Doors/EntranceDoorRight"})
        EXPECT_EQ(field(door, "DoorController", "state"), "Locked") << door;
    EXPECT_EQ(field("/Canvas/MessagePopup", "Text", "text"), message);
    EXPECT_EQ(object("/Level1/Hall/DoorCloseTrigger")["activeSelf"], false) << "the trap has fired";
}

}  // namespace
