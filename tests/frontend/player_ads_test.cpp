/*
 * Taps through the splash and menu scenes in simulated time and checks three results: the requests
 * the ad network recorded, whether an interstitial is up, and which links were opened. The fixture
 * swaps the application's URL opener for one that fills `opened`, so a tapped link becomes a
 * string to compare. The helpers chain: OpenSplash starts a run, IntoTheMenu waits for the splash
 * to finish, and BackToTheMenu goes round by level selection to arrive at the menu again.
 * Preferences outlive Restart, which is how a first session is told from a later one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/local_ad_network.h"
#include "ads/outreach.h"
#include "engine/core/application.h"
#include "engine/core/preferences.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"
#include "persistence/save_load.h"
#include "tests/frontend/front_fixture.h"

// Consent and the ads as a player meets them: from the privacy panel on,
// through the real scenes and the content's own fill table, by taps.
namespace {
using Vendrelis::AdManager;
using Vendrelis::LocalAdNetwork;

constexpr float kCoverTime = 2.0f;

class PlayerAdsTest : public front_test::FrontTest {
protected:
    // The opener is set through a static call and holds `this`, so the destructor has to replace
    // it before the fixture is gone.
    PlayerAdsTest() {
        engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    ~PlayerAdsTest() override {
        engine::Application::SetUrlOpener([](const std::string& url) { engine::Log::Info("Open link: " + url); });
    }

    // The reference cast throws std::bad_cast for any other SDK, so a test cannot go on with a
    // network that records nothing. The list starts empty again after Restart.
    const std::vector<LocalAdNetwork::Request>& Requests() {
        return dynamic_cast<LocalAdNetwork&>(*AdManager::instance->sdk()).requests();
    }
    void OpenSplash() {
        ASSERT_TRUE(OpenFile("SplashScreen"));
        Frames(1);
    }
    // Past the splash's bar into the menu, and past the menu's opening cover.
    void IntoTheMenu() {
        // A failed ASSERT in a helper returns from the helper alone; the calling test still runs
        // on.
        ASSERT_TRUE(RunUntilScene("MainMenu", 5.0f));
        Frames(10);
    }
    // Closes whatever interstitial is up before it waits, so callers may tap the menu next without
    // knowing whether one was shown.
    void PastTheCover() {
        while (InterstitialShown()) CloseInterstitial();
        Seconds(kCoverTime + 0.1f);
    }
    // With a game in progress: Resume, then Back from level selection.
    void BackToTheMenu() {
        // This also closes an interstitial left from the last arrival, so a check made after the
        // helper sees only what this trip brought up.
        PastTheCover();
        Tap("/Canvas/Main/Resume");
        ASSERT_TRUE(RunUntilScene("LevelSelection", 1.0f));
        Tap("/Canvas/Back");
        ASSERT_TRUE(RunUntilScene("MainMenu", 1.0f));
        Frames(10);
    }
    void GameInProgress() {
        // False is the state in which the menu's Resume can be tapped, which BackToTheMenu relies
        // on. It is saved before any scene opens.
        SaveData::Instance().ModeSelected = false;
        SaveLoad::SaveProgress();
    }

    std::vector<std::string> opened;
};

TEST_F(PlayerAdsTest, NothingIsRequestedBeforeThePrivacyAnswerWhichRulesPersonalisationAcrossARestart) {
    struct Case {
        const char* button;
        bool personalised;
    };
    for (Case c : {Case{"Accept", true}, Case{"NotNow", false}}) {
        SCOPED_TRACE(c.button);
        // The second case would otherwise start with the acceptance stored by the first. Restart
        // follows so that the run begins from the emptied preferences.
        engine::PlayerPrefs::DeleteAll();  // a fresh install
        Restart();
        OpenSplash();
        Seconds(5);
        EXPECT_TRUE(Requests().empty()) << "asked for ads behind the privacy panel";

        Tap(std::string("/Canvas/Privacy/") + c.button);
        Seconds(0.5f);
        // Stops here on an empty list, as the loop below would pass without checking anything.
        ASSERT_FALSE(Requests().empty());
        // Holds in both directions: after Accept each request must have no extras, after NotNow
        // each must carry some.
        for (auto& r : Requests()) EXPECT_EQ(r.request.extras.empty(), c.personalised) << r.adUnitId;

        Restart();
        OpenSplash();
        EXPECT_EQ(AdManager::IsGDPRConsentGiven(), c.personalised) << "the answer is kept";
        EXPECT_EQ(Shown("/Canvas/Privacy"), !c.personalised) << "only acceptance skips the panel";
        Seconds(0.5f);
        if (c.personalised) {
            ASSERT_FALSE(Requests().empty());
            for (auto& r : Requests()) EXPECT_TRUE(r.request.extras.empty()) << r.adUnitId;
        } else {
            EXPECT_TRUE(Requests().empty()) << "asked again, the kit waits for the answer again";
        }
    }
}

TEST_F(PlayerAdsTest, TheMenusPrivacyButtonShowsAndChangesTheAnswer) {
    engine::PlayerPrefs::SetInt("privacy", 1);
    ASSERT_TRUE(OpenFile("MainMenu"));
    Frames(1);
    PastTheCover();
    EXPECT_FALSE(Shown("/Canvas/PrivacyChoice"));

    Tap("/Canvas/Options/Privacy");
    ASSERT_TRUE(Shown("/Canvas/PrivacyChoice"));
    EXPECT_EQ(Label("/Canvas/PrivacyChoice/Current"), "Ads are personalised.");
    Tap("/Canvas/PrivacyChoice/NotNow");
    EXPECT_FALSE(Shown("/Canvas/PrivacyChoice"));
    EXPECT_FALSE(AdManager::IsGDPRConsentGiven());
    // Consent to personalisation is kept apart from acceptance of the terms. NotNow in this panel
    // withdraws the first and leaves the value that lets the splash skip its own panel.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy"), 1) << "the terms stay accepted";

    Tap("/Canvas/Options/Privacy");
    EXPECT_EQ(Label("/Canvas/PrivacyChoice/Current"), "Ads are not personalised.");
    Tap("/Canvas/PrivacyChoice/PrivacyPolicy");
    EXPECT_EQ(opened, std::vector<std::string>{"https://vendrelis.example/hushfall/privacy"});
    Tap("/Canvas/PrivacyChoice/Accept");
    EXPECT_TRUE(AdManager::IsGDPRConsentGiven());
    EXPECT_EQ(SceneName(), "MainMenu");
}

// A fresh install: no interstitial in the first 120 s of play, then one, then
// none within 90 s of it. A request the cap holds back fails like any no
// fill, so the screen after a failed one is served.
TEST_F(PlayerAdsTest, TheFirstSessionsFirstTwoMinutesAndNinetySecondsAfterEachAdShowNoInterstitial) {
    GameInProgress();
    OpenSplash();
    Tap("/Canvas/Privacy/Accept");
    Seconds(1);
    EXPECT_FALSE(InterstitialShown()) << "the splash's bar";
    IntoTheMenu();
    EXPECT_FALSE(InterstitialShown()) << "the menu's cover";
    BackToTheMenu();
    EXPECT_FALSE(InterstitialShown());

    // With the 1 s above and a 2.1 s cover wait on either side this makes 120.2 s, before the
    // scene loads are counted.
    Seconds(115);  // two minutes of play
    BackToTheMenu();
    EXPECT_FALSE(InterstitialShown()) << "the failed request before leaves nothing to show";
    BackToTheMenu();
    EXPECT_TRUE(CloseInterstitial()) << "past the first two minutes";

    // Two trips, because a single empty one could also be the result of an earlier failed request.
    BackToTheMenu();
    BackToTheMenu();
    EXPECT_FALSE(InterstitialShown()) << "within 90 s of the last";
    // The two trips before and the first one after add 2.1 s each, so 85 s becomes 91.3 s since
    // the ad was closed.
    Seconds(85);
    BackToTheMenu();
    BackToTheMenu();
    EXPECT_TRUE(CloseInterstitial()) << "90 s on";
}

// The first session is what the preferences say, not the clock: the next
// run's first arrival at the menu may show one at once.
TEST_F(PlayerAdsTest, ALaterSessionIsNotHeldBackAndItsInterstitialTakesNoTapInItsFirstSecond) {
    OpenSplash();
    Tap("/Canvas/Privacy/Accept");
    IntoTheMenu();
    EXPECT_FALSE(InterstitialShown());

    Restart();
    OpenSplash();
    IntoTheMenu();
    ASSERT_TRUE(InterstitialShown()) << "a second session";
    Seconds(0.5f);
    Tap("/AdScreens/Interstitial/Creative");
    Tap("/AdScreens/Interstitial/Close");
    Frames(1);
    EXPECT_TRUE(InterstitialShown()) << "a tap in its first second closes nothing";
    EXPECT_TRUE(opened.empty()) << "and opens nothing";
    // Half a second, one frame and another half second put the next tap just past the first
    // second.
    Seconds(0.5f);
    Tap("/AdScreens/Interstitial/Creative");
    // A count of one also shows that the early tap was dropped and not kept for later.
    EXPECT_EQ(opened.size(), 1u) << "from its first second on, the picture is a link";
    Tap("/AdScreens/Interstitial/Close");
    Frames(1);
    EXPECT_FALSE(InterstitialShown());
}

TEST_F(PlayerAdsTest, ACrossPromotionTapOpensOneLinkAfterThePictureHasChanged) {
    engine::PlayerPrefs::SetInt("privacy", 1);
    ASSERT_TRUE(OpenFile("MainMenu"));
    Frames(1);
    PastTheCover();
    Tap("/Canvas/CrossPromotion");
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.vendrelis.lanternline"});
    // One whole period crosses one change of picture, wherever in the period the wait begins.
    Seconds(Vendrelis::Crosspromtion::kRotationSeconds);
    opened.clear();
    Tap("/Canvas/CrossPromotion");
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.vendrelis.quietorchard"});
}

}  // namespace
