#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ui_layout.h"
#include "tests/desktop/window_run.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/house_save.h"
#include "tests/support/uncapped_content.h"

namespace {
namespace fs = std::filesystem;
namespace support = testing_support;
using desktop_test::kHeight;
using desktop_test::kWidth;
using desktop_test::MeanDifference;
using desktop_test::Picture;

// A picture brought down to a grid of cells, each the mean colour of its pixels.
constexpr int kCellsX = 32, kCellsY = 18;
using Thumbnail = std::array<std::array<double, 3>, kCellsX * kCellsY>;

Thumbnail Shrink(const Picture& picture) {
    Thumbnail cells{};
    const int w = picture.width / kCellsX, h = picture.height / kCellsY;
    for (int cy = 0; cy < kCellsY; ++cy)
        for (int cx = 0; cx < kCellsX; ++cx) {
            auto& cell = cells[size_t(cy * kCellsX + cx)];
            for (int y = cy * h; y < (cy + 1) * h; ++y)
                for (int x = cx * w; x < (cx + 1) * w; ++x)
                    for (int c = 0; c < 3; ++c) cell[size_t(c)] += picture.At(x, y)[c];
            for (double& v : cell) v /= double(w * h);
        }
    return cells;
}

// The root-mean-square difference of two thumbnails, in colour levels (0..255).
double Distance(const Thumbnail& a, const Thumbnail& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int c = 0; c < 3; ++c) sum += std::pow(a[i][size_t(c)] - b[i][size_t(c)], 2);
    return std::sqrt(sum / double(a.size() * 3));
}

class HouseLooksTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        if (!desktop_test::OnPath("xvfb-run"))
            GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
        fs::create_directories(shots);
    }

    // The house begun from its record, the film skipped, shot as the player
    // first stands before it.
    Picture ShootEntrance(int house) {
        Shoot(house, nlohmann::json::parse(R"([{"at": 0.5, "tap": "/CutScene/Skip"}, {"wait": 1.5}])"),
              {{1.8, EntranceName(house)}});
        return desktop_test::LoadPicture(shots / EntranceName(house));
    }

    // Plays the steps on the house begun from its record, keeping the shots
    // taken at those moments (seconds of game time, file names).
    void Shoot(int house, const nlohmann::json& steps, const std::vector<std::pair<double, std::string>>& moments) {
        Shoot(support::HouseRecord(house), steps, moments);
    }
    void Shoot(const SaveData& record, const nlohmann::json& steps,
               const std::vector<std::pair<double, std::string>>& moments) {
        const int house = record.Level;
        const fs::path dataDir = data.path() / std::to_string(house);
        fs::create_directories(dataDir);
        support::WriteSave(dataDir, record);
        const fs::path script = dataDir / "steps.json";
        std::ofstream(script) << steps.dump(1);
        const fs::path content = support::ContentWithoutAdCaps(dataDir / "content");
        std::vector<std::string> args = {"--content-dir", content.string(), "--data-dir", dataDir.string(),
                                         "--scene",       "GamePlay",       "--seed",     "1",
                                         "--input",       script.string()};
        for (const auto& [at, name] : moments)
            for (std::string arg : {std::string("--screenshot-at"), std::to_string(at), (shots / name).string()})
                args.push_back(arg);
        const fs::path log = dataDir / "log.txt";
        EXPECT_EQ(desktop_test::RunInWindow(args, log), 0)
            << "house " << house << ": a step failed; the run said:\n"
            << std::string(std::istreambuf_iterator<char>(std::ifstream(log).rdbuf()), {});
    }

    // Named apart from the walk's entrance shot: the two run at once, and a
    // writer would clear the other's file in the making as a leftover.
    static std::string EntranceName(int house) { return "house" + std::to_string(house) + "_front.png"; }

    const fs::path shots = HF_SCREENSHOT_DIR;
};

// Each house shows the player a front of its own: no two of the seven first
// sights are alike, measured over a coarse grid of mean colours so that the
// torch's circle and the HUD, the same in all, count for little.
TEST_F(HouseLooksTest, TheSevenEntrancesDifferFromEachOther) {
    std::vector<Thumbnail> entrances;
    for (int house = 1; house <= 7; ++house) {
        Picture picture = ShootEntrance(house);
        ASSERT_TRUE(picture.rgb) << "no PNG for house " << house;
        ASSERT_EQ(picture.width, kWidth);
        ASSERT_EQ(picture.height, kHeight);
        entrances.push_back(Shrink(picture));
    }
    // Houses 2 to 5 sharing one front measured 1.4 to 3.4 apart; with fronts of their own, 9.9 and more.
    constexpr double kApart = 6.0;
    for (size_t a = 0; a < entrances.size(); ++a)
        for (size_t b = a + 1; b < entrances.size(); ++b)
            EXPECT_GT(Distance(entrances[a], entrances[b]), kApart)
                << EntranceName(int(a + 1)) << " and " << EntranceName(int(b + 1)) << " look alike";
}

// Each house's bedroom and kitchen, walked into as a player would: the bed and
// the stove in view and the furniture lit and detailed, however old and dim
// the house. House 1's rooms, with its tutorial, have their own test.
TEST_F(HouseLooksTest, EveryHousesBedroomAndKitchenAreWalkedIntoAndShowLitFurniture) {
    struct Rooms {
        int house;
        const char* bedroom;
        bool bedroomDoor;  // shut until the player opens it
    };
    for (const Rooms& rooms : {Rooms{2, "Bedroom", true}, Rooms{3, "Bedroom", true}, Rooms{4, "Bedroom", false},
                               Rooms{5, "BackBedroom", false}, Rooms{6, "Bedroom", true}}) {
        const std::string level = "/Level" + std::to_string(rooms.house) + "/";
        const std::string bed = level + rooms.bedroom + "/Bed", stove = level + "Kitchen/Stove";
        nlohmann::json steps = {{{"at", 0.5}, {"tap", "/CutScene/Skip"}}};
        if (rooms.bedroomDoor) {
            const std::string door = level + "Doors/BedroomDoor/LeftCollider";
            for (const nlohmann::json& step :
                 {nlohmann::json{{"walkTo", door}}, nlohmann::json{{"lookAt", door}}, nlohmann::json{{"wait", 0.1}},
                  nlohmann::json{{"tap", "/Canvas/Hud/ActionButton"}}, nlohmann::json{{"wait", 1.0}}})
                steps.push_back(step);
        }
        for (const nlohmann::json& step : nlohmann::json::array({{{"walkTo", level + rooms.bedroom + "/Nightstand"}},
                                                                 {{"lookAt", bed}},
                                                                 {{"expect", {{"path", bed}, {"inView", true}}}},
                                                                 {{"at", 40}, {"wait", 1}},
                                                                 {{"walkTo", stove}},
                                                                 {{"lookAt", stove}},
                                                                 {{"expect", {{"path", stove}, {"inView", true}}}},
                                                                 {{"at", 80}, {"wait", 1}}}))
            steps.push_back(step);
        const std::string name = "house" + std::to_string(rooms.house);
        Shoot(rooms.house, steps, {{40.5, name + "_bedroom.png"}, {80.5, name + "_kitchen.png"}});
        for (const std::string& room : {name + "_bedroom.png", name + "_kitchen.png"}) {
            Picture picture = desktop_test::LoadPicture(shots / room);
            ASSERT_TRUE(picture.rgb) << "no PNG at " << room;
            // These rooms measured 8,000 to 30,000 sharp steps, furnished with models or with
            // boxes alike: the check catches a room left dark or empty, the eye the rest.
            EXPECT_GT(desktop_test::Detail(picture), 5000) << room << ": the room is dark or bare";
        }
    }
}

double MeanBrightness(const Picture& picture, int x0, int x1, int y0, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += picture.Brightness(x, y);
    return sum / double((x1 - x0) * (y1 - y0));
}

// The water can, once taken, is drawn low on the right of the view, lit by
// the torch; dropped, it is gone from there.
TEST_F(HouseLooksTest, TheWaterCanInHandShowsInTheLowerRightOfTheView) {
    nlohmann::json steps = nlohmann::json::parse(std::ifstream(fs::path(HF_DESKTOP_SCRIPTS) / "house1_shots.json"));
    steps.push_back({{"tap", "/Canvas/Hud/DropButton"}});
    steps.push_back({{"wait", 1.0}});
    // The script takes the can at 31, pours it at 44, and the can is dropped just after.
    Shoot(1, steps, {{44.5, "house1_held_water_can.png"}, {45.5, "house1_dropped_water_can.png"}});
    Picture held = desktop_test::LoadPicture(shots / "house1_held_water_can.png"),
            dropped = desktop_test::LoadPicture(shots / "house1_dropped_water_can.png");
    ASSERT_TRUE(held.rgb && dropped.rgb) << "no PNGs in " << shots;
    // Where the can is drawn: right of the middle, below it, clear of the HUD's icon.
    const int x0 = kWidth / 2 + 220, x1 = kWidth / 2 + 320, y0 = 170, y1 = 300;
    EXPECT_GT(MeanBrightness(held, x0, x1, y0, y1), 150) << "the can is not drawn there, or not lit";
    EXPECT_GT(MeanDifference(held, dropped, x0, x1, y0, y1), 60) << "the can is still drawn once dropped";
}

// The clue slots picture their clues: a found clue's picture whole, one still
// to find faint, and the bottle, which has no picture, a plain square.
TEST_F(HouseLooksTest, TheClueSlotsShowThePicturesOfTheirClues) {
    SaveData record = support::HouseRecord(2);
    const int letter = 1, purse = 5, perfume = 7, bottle = 0;  // slots, in the inventory's order
    record.InventoryFound[size_t(letter)] = record.InventoryFound[size_t(purse)] = true;
    const nlohmann::json steps = nlohmann::json::parse(R"([{"at": 0.5, "tap": "/CutScene/Skip"}, {"wait": 0.5},
        {"tap": "/Canvas/Hud/InventoryView/InventoryButton"}, {"wait": 1}])");
    Shoot(record, steps, {{2.0, "clue_slots.png"}});
    Picture picture = desktop_test::LoadPicture(shots / "clue_slots.png");
    ASSERT_TRUE(picture.rgb) << "no PNG for the clue slots";
    ASSERT_TRUE(OpenFile("GamePlay"));
    // The spread of brightness and the mean brightness inside a slot.
    auto measure = [&](int slot) {
        engine::GameObject* object = Object("/Canvas/Hud/InventoryView/Slot" + std::to_string(slot));
        EXPECT_TRUE(object) << "no slot " << slot;
        auto rect = object ? engine::LayoutRect(*object, {kWidth, kHeight}) : std::nullopt;
        if (!rect) return std::pair{0, 0.0};
        // The slot's top, above its caption, a few pixels in from its edges.
        const int x0 = int(rect->min.x) + 4, x1 = int(rect->max.x) - 4, y0 = int(rect->max.y) - 26,
                  y1 = int(rect->max.y) - 4;
        int low = 255, high = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                low = std::min(low, picture.Brightness(x, y));
                high = std::max(high, picture.Brightness(x, y));
            }
        return std::pair{high - low, MeanBrightness(picture, x0, x1, y0, y1)};
    };
    const auto [letterSpread, letterMean] = measure(letter);
    const auto [purseSpread, purseMean] = measure(purse);
    const auto [perfumeSpread, perfumeMean] = measure(perfume);
    const auto [bottleSpread, bottleMean] = measure(bottle);
    EXPECT_GT(letterSpread, 60) << "the letter's slot shows no picture";
    EXPECT_GT(purseSpread, 60) << "the purse's slot shows no picture";
    EXPECT_GT(purseMean, perfumeMean + 5) << "a found clue is not shown brighter than one still to find";
    EXPECT_LT(bottleSpread, 20) << "the bottle's slot, with no picture, is not plain";
}
}  // namespace
