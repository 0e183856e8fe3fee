#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/house_save.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/uncapped_content.h"

// Each house as a player meets it: the game runs headless on the gameplay
// scene from a save file naming the house, and a script of taps, walks and
// looks plays it through, expecting the messages, instructions and log lines
// on the way. Each script quits when it is done; --seconds only bounds it.
namespace {

struct PlayThrough {
    const char* name;
    int house;
    const char* script;
    std::vector<int> found;  // the items the save file marks found at the end
    int houseAfter;          // the house the save file names at the end
};

const PlayThrough kPlayThroughs[] = {
    {"House1Purse", 1, "house1_purse.json", {5}, 1},
    {"House1", 1, "house1.json", {0, 1, 5}, 2},
    {"House2", 2, "house2.json", {2, 6, 7}, 3},
    {"House3", 3, "house3.json", {3}, 4},
    {"House4", 4, "house4.json", {8}, 5},
    {"House5", 5, "house5.json", {}, 6},
    {"House6", 6, "house6.json", {}, 7},
    {"House7", 7, "house7.json", {9}, 7},
};

void PrintTo(const PlayThrough& play, std::ostream* out) { *out << play.script; }

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path Script(const char* name) { return std::filesystem::path(HF_PLAYTHROUGH_SCRIPTS) / name; }
nlohmann::json ScriptSteps(const char* name) { return nlohmann::json::parse(ReadAll(Script(name))); }

std::string ContentWithoutAdCaps(const testing_support::TempDir& dir) {
    return testing_support::ContentWithoutAdCaps(dir.path() / "content").string();
}

// The gameplay scene played headless by a script from the save file in the
// directory's data folder, to the script's end; its log. `seconds` only
// bounds the run.
std::string PlayHouse(const testing_support::TempDir& dir, const std::filesystem::path& script, const char* seconds) {
    const auto output = dir.path() / "output.txt";
    const int status = testing_support::RunProgram(
        {HF_HUSHFALL, "--headless", "--scene", "GamePlay", "--seed", "1", "--seconds", seconds, "--data-dir",
         (dir.path() / "data").string(), "--content-dir", ContentWithoutAdCaps(dir), "--input", script.string()},
        output);
    const std::string log = ReadAll(output);
    EXPECT_EQ(status, 0) << log;
    EXPECT_EQ(log.find("Input script: the run ended before"), std::string::npos) << log;
    return log;
}

class PlayThroughTest : public testing::TestWithParam<PlayThrough> {};

TEST_P(PlayThroughTest, ScriptPlaysTheHouse) {
    const PlayThrough& play = GetParam();
    testing_support::TempDir dir;
    const auto data = dir.path() / "data";
    testing_support::WriteSave(data, testing_support::HouseRecord(play.house));

    // Short of the shortest house countdown, so that no enemies come when a script is done early.
    PlayHouse(dir, Script(play.script), "290");

    SaveData saved = testing_support::ReadSave(data);
    for (int item = 0; item < int(saved.InventoryFound.size()); ++item) {
        bool expected = std::find(play.found.begin(), play.found.end(), item) != play.found.end();
        EXPECT_EQ(saved.InventoryFound[item], expected) << "item " << item;
    }
    EXPECT_EQ(saved.Level, play.houseAfter);
}

INSTANTIATE_TEST_SUITE_P(Houses, PlayThroughTest, testing::ValuesIn(kPlayThroughs),
                         [](const auto& info) { return std::string(info.param.name); });

// House 2 with three seconds of its countdown left.
SaveData HouseTwoNearlyOut() {
    SaveData record = testing_support::HouseRecord(2);
    record.HouseTime[1] = 3.0f;
    return record;
}

// House 2 with seconds left: the enemies come, then the before-level-failed
// panel, whose extra time is taken through the rewarded video.
TEST(LostHouseTest, ExtraTimeAfterTheVideoClearsTheEnemiesAndRestartsTheCountdown) {
    testing_support::TempDir dir;
    testing_support::WriteSave(dir.path() / "data", HouseTwoNearlyOut());
    PlayHouse(dir, Script("lost_extra_time.json"), "60");
    SaveData saved = testing_support::ReadSave(dir.path() / "data");
    EXPECT_EQ(saved.Level, 2);
    EXPECT_GT(saved.HouseTime[1], saved.ExtraTime - 5.0f) << "the extra time is kept in the save file";
}

// The scaled game time at which the script quit, from its last log line.
std::string ScaledTimeAtQuit(const std::string& log) {
    const std::string before = " s of game time (";
    const std::size_t at = log.find(before);
    if (at == std::string::npos) return "no quit";
    const std::size_t from = at + before.size();
    return log.substr(from, log.find(" s scaled", from) - from);
}

// Given up, the house is lost and the game stands: a run that lingers on
// the failed panel quits at the same scaled time as one that quits at once.
TEST(LostHouseTest, GivingUpShowsTheReasonThenTheFailedPanelAndFreezesTheGame) {
    auto givenUp = [](const nlohmann::json& steps, std::string& scaledTime) {
        testing_support::TempDir dir;
        testing_support::WriteSave(dir.path() / "data", HouseTwoNearlyOut());
        std::ofstream(dir.path() / "script.json") << steps.dump(1);
        scaledTime = ScaledTimeAtQuit(PlayHouse(dir, dir.path() / "script.json", "60"));
        return testing_support::ReadSave(dir.path() / "data");
    };
    nlohmann::json steps = ScriptSteps("lost_give_up.json");
    std::string atOnce, lingering;
    const SaveData saved = givenUp(steps, atOnce);
    EXPECT_EQ(saved.Level, 2);
    EXPECT_LT(saved.HouseTime[1], 1.0f);
    steps.insert(steps.end() - 1, nlohmann::json::object({{"wait", 5.0}}));
    EXPECT_EQ(givenUp(steps, lingering).GameTime, saved.GameTime);
    EXPECT_EQ(lingering, atOnce);
}

// Every step but a last quit, so that the script after it plays on; the
// cutscene before the first house is not shown again, so nor is its skip tapped.
void Append(nlohmann::json& chain, nlohmann::json steps) {
    if (!steps.empty() && steps.back().contains("quit")) steps.erase(steps.size() - 1);
    const bool cutSceneShown =
        std::any_of(chain.begin(), chain.end(), [](auto& step) { return step.value("tap", "") == "/CutScene/Skip"; });
    if (cutSceneShown && !steps.empty() && steps[0].value("tap", "") == "/CutScene/Skip") steps.erase(0);
    for (auto& step : steps) chain.push_back(step);
}

// A fresh install played from the splash: privacy, the menu's Play, then
// each house's own script in turn, the loading screen between them closed,
// through the cemetery's closing film and credits to the main menu and the
// level selection, every house open.
TEST(ChainedPlayThroughTest, FrontEndThenHousesOneToSevenToTheEndingThenEveryHouseOpen) {
    testing_support::TempDir dir;
    const auto data = dir.path() / "data";
    nlohmann::json chain = ScriptSteps("front_end.json");
    for (const char* house :
         {"house1.json", "house2.json", "house3.json", "house4.json", "house5.json", "house6.json"}) {
        Append(chain, ScriptSteps(house));
        Append(chain, ScriptSteps("next_house.json"));
    }
    Append(chain, ScriptSteps("house7.json"));
    Append(chain, ScriptSteps("after_ending.json"));
    chain.push_back({{"quit", true}});
    const auto script = dir.path() / "chain.json";
    std::ofstream(script) << chain.dump(1);

    const auto output = dir.path() / "output.txt";
    const int status = testing_support::RunProgram(
        {HF_HUSHFALL, "--headless", "--seed", "1", "--seconds", "1500", "--data-dir", data.string(), "--content-dir",
         ContentWithoutAdCaps(dir), "--input", script.string()},
        output);
    const std::string log = ReadAll(output);
    ASSERT_EQ(status, 0) << log;
    EXPECT_EQ(log.find("Input script: the run ended before"), std::string::npos) << log;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    SaveData saved = testing_support::ReadSave(data);
    EXPECT_EQ(saved.Level, 7);
    // Every clue the houses hold; the fourth letter part, position 4, is in none of them.
    for (int item : {0, 1, 2, 3, 5, 6, 7, 8, 9}) EXPECT_TRUE(saved.InventoryFound[item]) << "item " << item;
}

}  // namespace
