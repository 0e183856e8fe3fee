/*
 * Drives the ad kit against a local network whose slots answer as a JSON fill table says, and
 * checks what happens at its edges. A test opens a kit with settings and a table, steps the engine
 * by frames or seconds, then reads back the requests made, the ads ready and the log. The
 * connection flag and the time scale are changed between steps, so their place among the steps
 * decides which case is tested. The fill table is also parsed directly, without a kit.
 */
#include <gtest/gtest.h>

#include "ads/main_thread_events.h"
#include "engine/core/time.h"
#include "tests/ads/ad_fixture.h"

namespace ads_tests {
namespace {
using json = nlohmann::json;
using engine::LogLevel;

TEST_F(AdTest, TheChildDirectedTagIsSetBeforeTheSdkInitialises) {
    OpenKit({{"isDirectedForChildren", true}}, json::object());
    // Initialisation takes place within these frames. The configuration checked below is the one
    // held at that moment, so a tag set afterwards would not satisfy the test.
    Frames(3);
    auto& config = network().configurationAtInitialize();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->tagForChildDirectedTreatment, std::optional<bool>(true));
    EXPECT_TRUE(config->sameAppKeyEnabled);
}

// A slot whose network never answers would block its format for good.
TEST_F(AdTest, ARequestWithoutAnAnswerFailsAfterThirtySecondsAndTheWaterfallGoesOn) {
    OpenKit({{"Android_arrayOfInterstitialID", {"silent", "next"}}},
            {{"silent", {{"fills", true}, {"frames", -1}}}, {"next", Fills()}});
    engine::Time::SetTimeScale(0.0f);  // the wait is in unscaled time
    // Stops half a second short of the 30 s limit, where "next" must not have been asked yet; the
    // following second carries the wait to 30.5 s.
    Seconds(29.5f);
    EXPECT_EQ(Requested(), std::vector<std::string>{"silent"});
    Seconds(1.0f);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Ad request for \"silent\" got no answer within 30 s; it counts as failed"));
    Frames(5);
    EXPECT_EQ(Requested(), (std::vector<std::string>{"silent", "next"}));
    EXPECT_EQ(kit().readyInterstitials(), 1u);
}

// Going offline mid-request ends the slot as failed; a start while offline
// asks nothing and leaves the format free for the next attempt.
TEST_F(AdTest, OfflineRequestsFailAndOfflineStartsAskNothing) {
    OpenKit({{"Android_arrayOfInterstitialID", {"i"}}}, {{"i", Fills(20)}});
    Frames(3);
    // The request has to be out before the connection drops, otherwise the offline start further
    // down would be the only case covered.
    ASSERT_EQ(Requested().size(), 1u);
    online = false;
    Frames(30);
    EXPECT_TRUE(Logged(LogLevel::Info, "Load error string: Network unreachable."));
    EXPECT_EQ(kit().readyInterstitials(), 0u);
    kit().LoadInterstitial();
    Frames(5);
    EXPECT_EQ(Requested().size(), 1u);
    online = true;
    // With nothing ready this schedules a load one second later, so 1.5 s covers both the wait and
    // the answer.
    kit().ShowInterstitial();
    Seconds(1.5f);
    EXPECT_EQ(kit().readyInterstitials(), 1u);
}

TEST_F(AdTest, TheFirstKitServesEverySceneAndLaterCopiesStepAside) {
    OpenKit({{"Android_arrayOfInterstitialID", {"i"}}}, {{"i", Fills()}});
    Frames(5);
    Vendrelis::AdManager* first = &kit();
    OpenKit({{"Android_arrayOfInterstitialID", {"other"}}}, {{"other", Fills()}});
    Frames(5);
    EXPECT_EQ(&kit(), first);
    EXPECT_EQ(Requested(), std::vector<std::string>{"i"});
    // The surviving kit may sit in either scene, so both are counted: one in total means the later
    // copy is gone, not just idle.
    EXPECT_EQ(engine->persistentScene().FindObjectsOfType<Vendrelis::AdManager>().size() +
                  scene().FindObjectsOfType<Vendrelis::AdManager>().size(),
              1u);
}

TEST_F(AdTest, ADamagedFillTableIsReportedAndEverySlotFails) {
    // Well-formed JSON whose note is 40 arrays deep, so only a limit on nesting can turn it down.
    const std::string nestedTooDeep =
        R"({"slots": {"i": {"fills": true, "note": )" + std::string(40, '[') + std::string(40, ']') + "}}}";
    // In turn: text cut off in the middle, an array where an object is expected, a raw control
    // character inside a string, and the deep nesting. Each must log one error, hence the clearing
    // at the start of each round.
    for (const std::string& text : {std::string("{\"slots\": {\"i\": "), std::string("[1, 2]"),
                                    std::string("{\"slots\": {\"i\": {\"fills\": \"yes\x01\"}}}"), nestedTooDeep}) {
        log.Clear();
        Vendrelis::FillTable table = Vendrelis::FillTable::Parse(text, "fill_table.json");
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << text;
        EXPECT_FALSE(table.For("i").fills) << text;
        EXPECT_EQ(table.For("i").response, "Local network: the fill table could not be read.");
    }
    log.Clear();
    Vendrelis::FillTable::Parse(R"({"slots": {"bad\u0007": {"fills": true, "link": "file:///etc/passwd"}}})", "t");
    EXPECT_TRUE(LoggedContaining(LogLevel::Error, "slot \"bad\\x07\" has a link that is not http, https or market"));
    Vendrelis::FillTable missing = Vendrelis::FillTable::Read(data.path() / "nothing.json");
    EXPECT_TRUE(
        LoggedContaining(LogLevel::Error, "Ad fill table nothing.json is missing; every ad slot fails to load"));
    EXPECT_FALSE(missing.For("any").fills);
}

TEST_F(AdTest, CallAfterDelayCountsScaledTime) {
    OpenKit(json::object(), json::object());
    int calls = 0;
    kit().CallAfterDelay([&] { ++calls; }, 1.0f);
    engine::Time::SetTimeScale(0.0f);
    // Three seconds at scale 0 add nothing to the delay. After the scale returns to 1, the 1.1 s
    // step passes the 1.0 s delay by itself.
    Seconds(3);
    EXPECT_EQ(calls, 0);
    engine::Time::SetTimeScale(1.0f);
    Seconds(1.1f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ads_tests
