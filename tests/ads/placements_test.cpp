/*
 * Tests the components that a scene places to show ads or links: the rewarded offer, banner and
 * interstitial panels, the offer wall, cross promotion and the store links. Scenes are built in
 * JSON, and the tests act as a player would, by tapping buttons or by turning panels on and off.
 * Effects are read from outside the components: ticks of a probe, objects under the ad roots, log
 * lines, and the list of opened links. The rewarded tests share a fixture that begins with a video
 * already loaded.
 */
#include <gtest/gtest.h>

#include "ads/ad_placements.h"
#include "ads/outreach.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/ads/ad_fixture.h"
#include "tests/support/probe.h"

namespace ads_tests {
namespace {
using json = nlohmann::json;
using engine::LogLevel;

json Rect(json fields) { return {{"type", "RectTransform"}, {"fields", fields}}; }

// A panel with its own extra-time button: the click asks for the video,
// the earned reward ticks the probe.
json OfferPanel() {
    // The wiring goes by absolute path, so the names given here, the targets in the events and the
    // paths tapped by the tests have to change together.
    json button = {
        {"name", "ExtraTime"},
        {"components",
         {Rect({{"sizeDelta", {300, 100}}}),
          {{"type", "Image"}},
          {{"type", "Button"},
           {"fields",
            {{"onClick",
              {{{"target", "/Canvas/ExtraTime"}, {"component", "RewardedOffer"}, {"operation", "Offer"}}}}}}},
          {{"type", "RewardedOffer"},
           {"fields",
            {{"onRewardEarned", {{{"target", "/Reward"}, {"component", "Probe"}, {"operation", "Tick"}}}}}}}}}};
    return json::array({{{"name", "Reward"}, {"components", {{{"type", "Probe"}}}}},
                        {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", {button}}}});
}

// Stands in for the game's message popup.
class HeardPopup : public Vendrelis::Popup {
    HF_COMPONENT(HeardPopup)
public:
    // Messages are kept in order and never cleared, so a test can compare the whole list and
    // notice one too many.
    void Tell(const std::string& message) override { told.push_back(message); }
    std::vector<std::string> told;
};

// Starts each test with one rewarded slot loaded, whose video counts down for 5 s and pays 1
// ExtraTime.
class RewardedOfferTest : public AdTest {
protected:
    void SetUp() override {
        OpenKit(
            {{"Android_arrayOfRewardedVideoID", {"r"}}},
            {{"r",
              {{"fills", true}, {"frames", 1}, {"countdown", 5}, {"reward", {{"type", "ExtraTime"}, {"amount", 1}}}}}},
            OfferPanel());
        Frames(10);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // to tap an offer without a video.
        ASSERT_TRUE(kit().isRewardedVideoAvailable());
    }
    // Looks the probe up afresh at each call; its tick count is the number of rewards handed out
    // so far.
    int Rewards() { return Object("/Reward")->GetComponent<testing_support::Probe>()->ticks; }
};

TEST_F(RewardedOfferTest, TheRewardComesOnlyWhenTheVideoRunsOutThenItClosesAndTheNextLoads) {
    Tap("/Canvas/ExtraTime");
    Frames(1);
    ASSERT_TRUE(Shown("/AdScreens/RewardedVideo"));
    // With 0.5 s of the 5 s left there is no reward yet, and the countdown reads 1 because the
    // remainder is rounded up. The next second takes it past the end.
    Seconds(4.5f);
    EXPECT_EQ(Rewards(), 0);
    EXPECT_EQ(engine->Find("/AdScreens/RewardedVideo/Countdown")->GetComponent<engine::Text>()->text, "Reward in 1");
    Seconds(1.0f);
    EXPECT_EQ(Rewards(), 1);
    EXPECT_FALSE(Shown("/AdScreens/RewardedVideo"));
    EXPECT_TRUE(Logged(LogLevel::Info, "HandleRewardedAdRewarded event received for 1 ExtraTime"));
    // Gives the follow-up request time to go out, and shows that the single reward is not paid
    // again after the video has closed.
    Frames(5);
    EXPECT_EQ(Requested(), (std::vector<std::string>{"r", "r"}));
    EXPECT_EQ(Rewards(), 1);
}

// Closed early: nothing earned and nothing loaded, so the next tap finds no
// video, says so and gives the time anyway.
TEST_F(RewardedOfferTest, AVideoClosedEarlyGivesNothingAndWithNoVideoTheRewardComesAnyway) {
    Tap("/Canvas/ExtraTime");
    Seconds(2);
    Tap("/AdScreens/RewardedVideo/Close");
    // Together with the 2 s before the close this makes 8 s, well past the 5 s countdown, so a
    // countdown that went on after the close would show up as a reward.
    Seconds(6);
    EXPECT_EQ(Rewards(), 0);
    EXPECT_EQ(Requested().size(), 1u);

    // Added only now, so the list holds just what is said from the next tap on. The offer finds
    // the popup without being wired to it.
    auto* popup = Object("/Canvas")->AddComponent<HeardPopup>();
    Tap("/Canvas/ExtraTime");
    EXPECT_EQ(Rewards(), 1);
    EXPECT_TRUE(LoggedContaining(LogLevel::Info, "no video to show; the reward is given"));
    EXPECT_EQ(popup->told, (std::vector<std::string>{"No video right now. The reward is yours anyway."}));
    online = false;
    Tap("/Canvas/ExtraTime");
    EXPECT_EQ(Rewards(), 2) << "offline the player is never stuck";
}

// The panel's component asks for the second standard banner at the top right. `active` decides
// whether it does so from the start or waits until the test opens the panel.
json BannerPanel(bool active) {
    return json::array({{{"name", "Canvas"},
                         {"components", {{{"type", "Canvas"}}}},
                         {"children",
                          {{{"name", "Panel"},
                            {"active", active},
                            {"components",
                             {{{"type", "ShowBanner"},
                               {"fields", {{"bannerAdType", "BANNER_1"}, {"bannerAdPosition", "TOP_RIGHT"}}}}}}}}}}});
}

TEST_F(AdTest, ABannerPanelShowsItsBannerOnceOneHasLoadedAndHidesItWhenItCloses) {
    OpenKit({{"Android_arrayOfBannerID", {"b"}}, {"Android_arrayOfBannerID_1", {"b1"}}},
            {{"b", Fills()}, {"b1", Fills(1)}}, BannerPanel(false));
    Frames(10);
    // This banner belongs to no panel. It is on screen to show that closing the panel hides its
    // own type alone.
    kit().ShowBanner(Vendrelis::BannerAdType::BANNER, Vendrelis::BannerAdPosition::TOP_LEFT);
    Object("/Canvas/Panel")->SetActive(true);
    Frames(1);
    EXPECT_EQ(engine->Find("/AdBanners")->childCount(), 2);
    Object("/Canvas/Panel")->SetActive(false);
    Frames(1);
    ASSERT_EQ(engine->Find("/AdBanners")->childCount(), 1) << "only the second standard banner hides";
    // The banner object carries its slot's name, which tells the two apart: "Banner b" stays and
    // the one from "b1" is gone.
    EXPECT_EQ(engine->Find("/AdBanners")->GetChild(0)->name, "Banner b");
}

TEST_F(AdTest, TwoInterstitialPlacementsInOneFrameShowOneAd) {
    json panels = json::array();
    for (const char* name : {"A", "B"})
        panels.push_back({{"name", name}, {"active", false}, {"components", {{{"type", "ShowInterstitial"}}}}});
    // The third panel reaches the interstitial through a different component, so the limit of one
    // ad a frame has to hold across components as well.
    panels.push_back({{"name", "C"}, {"active", false}, {"components", {{{"type", "AdsCalling"}}}}});
    OpenKit({{"Android_arrayOfInterstitialID", {"i"}}}, {{"i", Fills()}}, panels);
    Frames(10);
    // The three are turned on with no frame between them, as when one game event opens several
    // panels.
    for (const char* name : {"/A", "/B", "/C"}) Object(name)->SetActive(true);
    Frames(1);
    EXPECT_EQ(engine->Find("/AdScreens")->childCount(), 1);
}

TEST_F(AdTest, TheOfferWallReadsZeroInAFreshProcessAndItsButtonShowsFromTheFirstFrame) {
    OpenJson(
        json{{"objects",
              {{{"name", "Button"}},
               {{"name", "Total"}, {"components", {{{"type", "Text"}, {"fields", {{"text", "?"}}}}}}},
               {{"name", "Wall"},
                {"components",
                 {{{"type", "OfferWall"}, {"fields", {{"offerWallButton", "/Button"}, {"totalText", "/Total"}}}}}}}}}});
    Frames(1);
    EXPECT_EQ(Object("/Total")->GetComponent<engine::Text>()->text, "0");
    EXPECT_TRUE(Object("/Button")->activeSelf());
}

TEST_F(AdTest, CrossPromotionTurnsEveryFourSecondsAndOpensTheGameOnDisplay) {
    json promo = {{"name", "Promo"},
                  {"components",
                   {Rect({{"sizeDelta", {200, 200}}}),
                    {{"type", "Image"}, {"fields", {{"sprite", "p0"}}}},
                    {{"type", "Button"}},
                    {{"type", "Crosspromtion"},
                     {"fields",
                      {{"GamesLinks", {"https://a.example", "https://b.example", "https://c.example"}},
                       {"crosspromotionImages", {"p0", "p1", "p2"}}}}}}}};
    OpenJson(json{{"objects", {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", {promo}}}}}});
    auto picture = [&] { return Object("/Canvas/Promo")->GetComponent<engine::Image>()->sprite; };
    // From here the checks fall 0.1 s before each turn: at 3.9 s, 7.9 s, 11.9 s and so on, while
    // the turns come at 4 s, 8 s and 12 s. The picture read is thus the one the last turn chose,
    // with some room for rounding of the steps.
    Seconds(3.9f);
    EXPECT_EQ(picture(), "p0");
    // Three pictures take three turns to come round, so the third entry is back at "p0" and the
    // fourth repeats the first.
    for (auto [index, link] : {std::pair{"p1", "https://b.example"},
                               {"p2", "https://c.example"},
                               {"p0", "https://a.example"},
                               {"p1", "https://b.example"}}) {
        Seconds(4.0f);
        EXPECT_EQ(picture(), index);
        // The link opened must be the one at the same index as the picture, so a tap follows what
        // the player sees.
        Tap("/Canvas/Promo");
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), link);
    }
    EXPECT_EQ(opened.size(), 4u);
}

TEST_F(AdTest, CrossPromotionWithoutAPictureForEveryLinkSaysSoAndStays) {
    // Two mismatches: no link for one picture, then two links for one picture.
    for (json fields :
         {json{{"GamesLinks", json::array()}, {"crosspromotionImages", {"p0"}}},
          json{{"GamesLinks", {"https://a.example", "https://b.example"}}, {"crosspromotionImages", {"p0"}}}}) {
        log.Clear();
        OpenJson(json{{"objects",
                       {{{"name", "Promo"},
                         {"components",
                          {{{"type", "Image"}, {"fields", {{"sprite", "p0"}}}},
                           {{"type", "Crosspromtion"}, {"fields", fields}}}}}}}});
        // Long enough for two turns of 4 s, so the error must appear once and not at each turn.
        Seconds(9);
        EXPECT_EQ(LoggedContaining(LogLevel::Error, "so it does not rotate"), 1);
        EXPECT_EQ(Object("/Promo")->GetComponent<engine::Image>()->sprite, "p0");
        // Called in both rounds. The empty list opens nothing and the second opens its link, which
        // gives the total of one below.
        Object("/Promo")->GetComponent<Vendrelis::Crosspromtion>()->addlink();
    }
    EXPECT_EQ(opened.size(), 1u) << "an empty list opens nothing";
}

TEST_F(AdTest, TheRateLinkIsTheStorePageOfThisVeryApplication) {
    // The authored rate link is there to be ignored: the address opened is built from the
    // application's identifier. The other link is used as authored.
    OpenJson(json{{"objects",
                   {{{"name", "Info"},
                     {"components",
                      {{{"type", "InformationProvider"},
                        {"fields",
                         {{"androidAppInfo",
                           {{"rateUsLink", "https://old.example"}, {"moreFunLink", "https://more.example"}}}}}}}}}}}});
    Frames(1);
    Vendrelis::InformationProvider::OpenRateUs();
    Vendrelis::InformationProvider::OpenMoreFun();
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=" + std::string(engine::Application::identifier()),
                                                "https://more.example"}));
}

}  // namespace
}  // namespace ads_tests
