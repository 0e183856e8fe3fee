/*
 * Checks the JSON text form of a SaveData record in both directions. Print must give text that is
 * valid JSON for whatever floats and bytes the record holds, and Read must bring the same values
 * back, so that printing again yields the same text. Read changes only the members it finds, and
 * when it reports a problem the record is left as it was.
 */
#include "persistence/save_json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

using persistence::SaveJson::Print;
using persistence::SaveJson::Read;

namespace {

// Uses EXPECT because ASSERT cannot return from a function with a result; after a failed read the
// caller still gets a record.
SaveData RoundTrip(const SaveData& record) {
    SaveData loaded;
    auto problem = Read(Print(record), loaded);
    EXPECT_FALSE(problem) << problem.reason();
    return loaded;
}

// The fixed seed makes a failure repeatable. Random bit patterns reach both signs, all magnitudes
// and denormals; NaN and infinity are drawn again because Print replaces them. Bits are compared
// since == would take -0.0 for 0.0.
TEST(SaveJson, FloatsReadBackToTheSameBitsAndText) {
    std::mt19937 random(2705);
    SaveData record;
    for (int round = 0; round < 5000; ++round) {
        for (float& time : record.HouseTime) {
            do time = std::bit_cast<float>(std::uint32_t(random()));
            while (!std::isfinite(time));
        }
        std::string text = Print(record);
        SaveData loaded = RoundTrip(record);
        for (int i = 0; i < 7; ++i)
            ASSERT_EQ(std::bit_cast<std::uint32_t>(loaded.HouseTime[i]),
                      std::bit_cast<std::uint32_t>(record.HouseTime[i]))
                << text;
        ASSERT_EQ(Print(loaded), text);
    }
}

TEST(SaveJson, FloatTextIsShortestAndAlwaysANumber) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {2705.0f, "2705.0"},
        {0.1f, "0.1"},
        {-0.0f, "-0.0"},
        {1e20f, "1e+20"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        // JSON has neither: written as the nearest number that keeps the file valid.
        {std::numeric_limits<float>::quiet_NaN(), "0.0"},
        {-std::numeric_limits<float>::infinity(), "-3.4028235e+38"},
    };
    for (const Case& c : cases) {
        SaveData record;
        record.GameTime = c.value;
        std::string text = Print(record);
        // The trailing comma and newline are part of the search, so a longer number such as
        // 0.10000000149 cannot pass for 0.1. The parse below would see a plain 2705 as an integer,
        // which is why whole values need their \".0\".
        EXPECT_NE(text.find("\"GameTime\": " + std::string(c.text) + ",\n"), std::string::npos) << text;
        EXPECT_TRUE(nlohmann::json::parse(text)["GameTime"].is_number_float()) << c.text;
    }
}

TEST(SaveJson, TextsAreEscapedAndReadBack) {
    SaveData record;
    record.Modes = "Ha\"rd\\ \n\t\x01 caf\xC3\xA9";
    EXPECT_EQ(RoundTrip(record).Modes, record.Modes);

    // Bytes that are not UTF-8 cannot reach the file as they are.
    record.Modes = "Ea\xFFsy";
    std::string text = Print(record);
    EXPECT_FALSE(nlohmann::json::parse(text, nullptr, false).is_discarded());
    SaveData loaded = RoundTrip(record);
    // The one bad byte FF becomes U+FFFD, three bytes in UTF-8. That replacement is valid text, so
    // the second printing changes nothing more.
    EXPECT_EQ(loaded.Modes, "Ea\xEF\xBF\xBDsy");
    EXPECT_EQ(Print(loaded), text);
}

TEST(SaveJson, ReadsAnyLayoutIgnoresUnknownAndKeepsMissingMembers) {
    SaveData record;
    record.Coins = 42;
    auto problem = Read(R"({"Unknown": {"deep": [1, 2]}, "Level": 4, "GameTime": 12, "Modes": "Hard"})", record);
    ASSERT_FALSE(problem) << problem.reason();
    EXPECT_EQ(record.Level, 4);
    EXPECT_EQ(record.GameTime, 12.0f);
    EXPECT_EQ(record.Modes, "Hard");
    // Coins keeps the 42 it had before the call, not the value of a new record.
    EXPECT_EQ(record.Coins, 42);
    EXPECT_EQ(record.HouseTime, SaveData().HouseTime);
}

TEST(SaveJson, RejectsTextOfAnyOtherFormAndLeavesTheRecordAlone) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The limits behind the numbers: 3000000000 is above the 32-bit maximum of 2147483647, and
    // 1e39 is above the largest float, about 3.4e38. Cases with a valid Level of 3 or 9 before the
    // bad member show that nothing is stored until the whole text has passed.
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"Level\": 2", "not JSON"},
        {"{\"Level\": 2} trailing", "not JSON"},
        {"[1, 2]", "not a JSON object"},
        {"\"text\"", "not a JSON object"},
        {"{\"Level\": \"2\"}", "member \"Level\" is not a 32-bit whole number"},
        {"{\"Level\": 2.5}", "member \"Level\" is not a 32-bit whole number"},
        {"{\"Level\": 3000000000}", "member \"Level\" is not a 32-bit whole number"},
        {"{\"Level\": -3000000000}", "member \"Level\" is not a 32-bit whole number"},
        {"{\"GameTime\": null}", "member \"GameTime\" is not a number in the 32-bit float range"},
        // Valid JSON, but no float holds it: a member of the wrong kind, not a broken file.
        {"{\"GameTime\": 1e39}", "member \"GameTime\" is not a number in the 32-bit float range"},
        {"{\"Level\": 3, \"ExtraTime\": -1e39}", "member \"ExtraTime\" is not a number in the 32-bit float range"},
        {"{\"GameTime\": 1e999}", "member \"GameTime\" is not a number in the 32-bit float range"},
        {"{\"HouseTime\": [1, 2, 3, 4, 5, 6, 1e39]}",
         "member \"HouseTime\" is not an array of 7 numbers in the 32-bit float range"},
        {"{\"Level\": 1e39}", "member \"Level\" is not a 32-bit whole number"},
        {"{\"Coins\": 100000000000000000000000000000000000000000}", "member \"Coins\" is not a 32-bit whole number"},
        {"{\"SoundCheck\": 1}", "member \"SoundCheck\" is not true or false"},
        {"{\"Modes\": null}", "member \"Modes\" is not a text"},
        {"{\"HouseTime\": [1, 2, 3, 4, 5, 6]}", "member \"HouseTime\" is not an array of 7 numbers"},
        {"{\"HouseFixedTime\": [1, 2, 3, 4, 5, 6, 7, 8]}", "member \"HouseFixedTime\" is not an array of 7 numbers"},
        {"{\"HouseTime\": [1, 2, 3, 4, 5, 6, \"7\"]}", "member \"HouseTime\" is not an array of 7 numbers"},
        {"{\"InventoryFound\": [false, false, false, false, false, false, false, false, false]}",
         "member \"InventoryFound\" is not an array of 10 booleans"},
        {"{\"InventoryFound\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0]}",
         "member \"InventoryFound\" is not an array of 10 booleans"},
        {"{\"Level\": 9, \"InventoryFound\": {}}", "member \"InventoryFound\" is not an array of 10 booleans"},
    };
    for (const Case& c : cases) {
        SaveData record;
        auto problem = Read(c.text, record);
        ASSERT_TRUE(problem) << c.text;
        // rfind with position 0 tests for a prefix, so a reason may go on with details after the
        // expected words.
        EXPECT_EQ(problem.reason().rfind(c.problem, 0), 0u) << c.text << " -> " << problem.reason();
        EXPECT_EQ(record.Level, 1) << c.text;
    }
}

}  // namespace
