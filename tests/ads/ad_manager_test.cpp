/*
 * Follows the ad manager from start to shown ad: when it asks for ads, in which order, how it
 * retries, and how banners and interstitials lie on the screen. Slots come from the settings and
 * their answers from the fill table, so the list of requests shows the path taken through the
 * waterfall. Tests of shown ads first step some frames to let the slot load, call a show method,
 * then step again before looking at the ad's objects. Positions are checked in screen pixels with
 * y growing upwards.
 */
#include <gtest/gtest.h>

#include "ads/ad_placements.h"
#include "engine/core/application.h"
#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"
#include "tests/ads/ad_fixture.h"

namespace ads_tests {
namespace {
using json = nlohmann::json;
using engine::LogLevel;
using Vendrelis::BannerAdPosition;
using Vendrelis::BannerAdType;

// One slot for each of the five lists, named by its format, so the order of requests can be read
// straight from the slot names.
const json kFiveFormats = {{"Android_arrayOfBannerID", {"b"}},
                           {"Android_arrayOfBannerID_1", {"b1"}},
                           {"Android_arrayOfMediumBannerID", {"m"}},
                           {"Android_arrayOfInterstitialID", {"i"}},
                           {"Android_arrayOfRewardedVideoID", {"r"}}};
const json kAllFill = {{"b", Fills()}, {"b1", Fills()}, {"m", Fills()}, {"i", Fills()}, {"r", Fills()}};

TEST_F(AdTest, OfflineNothingIsAskedAndOnceOnlineTheKitInitialisesOnceAndAsksForTheFiveFormatsInOrder) {
    online = false;
    OpenKit(kFiveFormats, kAllFill);
    Frames(30);
    EXPECT_TRUE(Requested().empty());
    EXPECT_FALSE(kit().IsInitialized());
    // The sleep setting is already in place here, while the kit is still offline and
    // uninitialised.
    EXPECT_EQ(engine::Application::sleepTimeout, engine::SleepTimeout::NeverSleep);

    online = true;
    Frames(30);
    EXPECT_EQ(log.Count(LogLevel::Info, "Advertising SDK initialized."), 1);
    EXPECT_TRUE(Logged(LogLevel::Info, "Adapter: LocalNetwork is initialized."));
    EXPECT_EQ(Requested(), (std::vector<std::string>{"b", "b1", "m", "i", "r"}));
    EXPECT_TRUE(kit().isInterstitialAvailable());
    // The loaded interstitial is still held; only the connection has changed since the check
    // above.
    online = false;
    EXPECT_FALSE(kit().isInterstitialAvailable()) << "availability asks for the network too";
}

TEST_F(AdTest, TheWaterfallStopsAtTheFirstSlotThatLoads) {
    // "i1" fails, so "i2" is asked; "i2" fills, so "i3" must never appear among the requests
    // although it would fill too.
    OpenKit({{"Android_arrayOfInterstitialID", {"i1", "i2", "i3"}}},
            {{"i1", Fails(2)}, {"i2", Fills(2)}, {"i3", Fills()}});
    Frames(30);
    EXPECT_EQ(Requested(), (std::vector<std::string>{"i1", "i2"}));
    EXPECT_EQ(kit().readyInterstitials(), 1u);
    EXPECT_TRUE(Logged(LogLevel::Info, "HandleFailedToReceiveAd event received with message: LoadAdError: No fill."));
    EXPECT_TRUE(Logged(LogLevel::Info, "Load error string: No fill."));
}

TEST_F(AdTest, AnEmptyListSchedulesALoadASecondLaterAndNeverTwoRoutinesOfAFormat) {
    OpenKit({{"Android_arrayOfInterstitialID", {"slow"}}}, {{"slow", Fails(90)}});
    Frames(100);  // the first attempt has failed
    ASSERT_EQ(Requested().size(), 1u);
    kit().ShowInterstitial();
    // Counted from the first show call: at 0.95 s nothing new is asked, and at 1.05 s the first
    // timer has made its request. The second timer, started at 0.5 s, is due at 1.5 s, and the
    // test runs on to 2.05 s. The slot's slow answer keeps the request open meanwhile, so the
    // second timer must not start another.
    Seconds(0.5f);
    kit().ShowInterstitial();  // a second timer, while the first still waits
    Seconds(0.45f);
    EXPECT_EQ(Requested().size(), 1u);
    Seconds(0.1f);
    EXPECT_EQ(Requested().size(), 2u);
    Seconds(1.0f);  // the second timer fires while that request is out
    EXPECT_EQ(Requested().size(), 2u);
}

// A full-screen ad lies over the game's own panels, as a phone's ad view
// does, even one the game opens after it: its close button always answers.
TEST_F(AdTest, AGamePanelOpenedUnderAnInterstitialLeavesItsCloseButtonToTheAd) {
    // Anchors from 0 to 1 with no extra size stretch the panel over the whole canvas, so it would
    // catch the tap on the close button if it lay on top. It starts inactive because it has to
    // open after the ad.
    json panel = {
        {"name", "Panel"},
        {"active", false},
        {"layer", 5},
        {"components", json::array({{{"type", "RectTransform"},
                                     {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}},
                                    {{"type", "Image"}},
                                    {{"type", "Modal"}}})}};
    json canvas = {{"name", "Canvas"},
                   {"layer", 5},
                   {"components", json::array({{{"type", "Canvas"}}})},
                   {"children", json::array({panel})}};
    OpenKit({{"Android_arrayOfInterstitialID", {"i"}}}, {{"i", Fills()}}, json::array({canvas}));
    Frames(10);
    kit().ShowInterstitial();
    Frames(1);
    ASSERT_TRUE(Shown("/AdScreens/Interstitial"));
    Object("/Canvas/Panel")->SetActive(true);
    // Waiting by the network's own constant keeps the tap in step with that delay if its value
    // changes.
    Seconds(Vendrelis::LocalAdNetwork::kTapDelay);
    Tap("/AdScreens/Interstitial/Close");
    Frames(3);
    EXPECT_FALSE(Shown("/AdScreens/Interstitial"));
}

// The game's buttons in the corners an ad's close button may take: it takes
// the first one free of them.
TEST_F(AdTest, AnInterstitialsCloseButtonKeepsClearOfTheGamesButtonsUnderIt) {
    // Using the corner as both anchors and pivot pins the 200 by 200 button inside that corner:
    // {1, 1} is top right, {0, 1} top left.
    auto cornerButton = [](const char* name, json corner) {
        return json{
            {"name", name},
            {"layer", 5},
            {"components",
             json::array(
                 {{{"type", "RectTransform"},
                   {"fields",
                    {{"anchorMin", corner}, {"anchorMax", corner}, {"pivot", corner}, {"sizeDelta", {200, 200}}}}},
                  {{"type", "Image"}},
                  {{"type", "Button"}}})}};
    };
    json canvas = {{"name", "Canvas"},
                   {"layer", 5},
                   {"components", json::array({{{"type", "Canvas"}}})},
                   {"children", json::array({cornerButton("Pause", {1, 1}), cornerButton("Back", {0, 1})})}};
    OpenKit({{"Android_arrayOfInterstitialID", {"i"}}}, {{"i", Fills()}}, json::array({canvas}));
    Frames(10);
    kit().ShowInterstitial();
    Frames(1);
    const glm::vec2 screen = engine->GetSystem<engine::EventSystem>().screenSize;
    // The rectangle is measured while the ad is up, since the close button exists only as part of
    // the shown ad.
    auto close = engine::LayoutRect(*engine->Find("/AdScreens/Interstitial/Close"), screen);
    ASSERT_TRUE(close);
    for (const char* button : {"/Canvas/Pause", "/Canvas/Back"}) {
        auto under = engine::LayoutRect(*Object(button), screen);
        // Two rectangles are apart when, on at least one axis, one ends before the other begins.
        // Shared edges count as apart.
        const bool apart = close->max.x <= under->min.x || under->max.x <= close->min.x ||
                           close->max.y <= under->min.y || under->max.y <= close->min.y;
        EXPECT_TRUE(apart) << button;
    }
    EXPECT_LT(close->max.y, screen.y / 2) << "the top corners are taken: a bottom one";
}

TEST_F(AdTest, AClosedInterstitialAsksForTheNextAndTheGameStandsStillWhileItShows) {
    OpenKit({{"Android_arrayOfInterstitialID", {"i"}}}, {{"i", Fills()}});
    Frames(10);
    ASSERT_EQ(kit().readyInterstitials(), 1u);
    kit().ShowInterstitial();
    // Were this second call to find nothing ready and start a load of its own, the request list at
    // the end could hold more than the two entries expected there.
    kit().ShowInterstitial();  // the same frame: nothing more to show
    Frames(1);
    ASSERT_TRUE(Shown("/AdScreens/Interstitial"));
    // This is the game's scaled time. The two seconds stepped next must leave it exactly equal,
    // and after the close it has to move on again.
    float before = engine::Time::time();
    Seconds(2);
    EXPECT_EQ(engine::Time::time(), before) << "held under the ad";

    Tap("/AdScreens/Interstitial/Close");
    Frames(3);
    EXPECT_FALSE(Shown("/AdScreens/Interstitial"));
    EXPECT_TRUE(Logged(LogLevel::Info, "HandleAdClosed event received"));
    // The first entry is the load at the start, the second the one that follows the close.
    EXPECT_EQ(Requested(), (std::vector<std::string>{"i", "i"}));
    EXPECT_GT(engine::Time::time(), before);
}

TEST_F(AdTest, ABannerShowsOnceAtItsPositionAndHidesOnlyForItsOwnType) {
    OpenKit(kFiveFormats, kAllFill);
    Frames(10);
    kit().ShowBanner(BannerAdType::BANNER, BannerAdPosition::BOTTOM_CENTER);
    // Asking again for a banner already on screen must not add a second object, which the child
    // count below confirms.
    kit().ShowBanner(BannerAdType::BANNER, BannerAdPosition::BOTTOM_CENTER);
    Frames(1);
    auto banners = engine->persistentScene().Find("/AdBanners");
    ASSERT_TRUE(banners);
    ASSERT_EQ(banners->childCount(), 1);
    glm::vec2 screen = engine->GetSystem<engine::EventSystem>().screenSize;  // 1920 x 1080: 3 pixels a unit
    auto rect = engine::LayoutRect(*banners->GetChild(0), screen);
    ASSERT_TRUE(rect);
    // A banner of 320 by 50 units at 3 pixels a unit is 960 by 150 pixels. Centred on a width of
    // 1920 it starts at 1920 / 2 - 480 = 480, and it rests on the bottom edge at y = 0.
    EXPECT_EQ(rect->min, glm::vec2(screen.x / 2 - 480, 0));
    EXPECT_EQ(rect->size(), glm::vec2(960, 150));

    // No medium rectangle is showing, so this must leave the standard banner alone.
    kit().HideBanner(BannerAdType::MEDIUM_RECTANGLE);
    Frames(1);
    EXPECT_EQ(banners->childCount(), 1);
    kit().HideBanner(BannerAdType::BANNER);
    Frames(1);
    EXPECT_EQ(banners->childCount(), 0);
}

TEST_F(AdTest, WithoutConsentEveryRequestAsksForNoPersonalisedAdsAndWithTheKeyAbsentNoneDoes) {
    using Extras = std::vector<std::pair<std::string, std::string>>;
    // The first pass stores 0 and expects both extras on the five requests; the second stores
    // nothing and expects none. An absent key is therefore not the same as a stored 0.
    for (auto [stored, extras] : {std::pair{std::optional<int>{0}, Extras{{"npa", "1"}, {"rdp", "1"}}},
                                  std::pair{std::optional<int>{}, Extras{}}}) {
        // Preferences outlive a kit, so without this the second pass would still find the 0 of the
        // first.
        engine::PlayerPrefs::DeleteAll();
        if (stored) engine::PlayerPrefs::SetInt("GDPR", *stored);
        OpenKit(kFiveFormats, kAllFill);
        Frames(10);
        ASSERT_EQ(network().requests().size(), 5u);
        for (auto& r : network().requests()) EXPECT_EQ(r.request.extras, extras) << r.adUnitId;
        // A kit still alive would make the next one step aside, and the second pass would test the
        // old kit again. The frame afterwards lets the destruction take effect before the next kit
        // opens.
        engine->Destroy(kit().gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace ads_tests
