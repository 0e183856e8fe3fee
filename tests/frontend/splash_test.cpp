/*
 * Checks the loading bars and the privacy panel that comes before them. The first tests use the
 * real splash scene and restart the engine to see which answer was stored. The later ones build
 * small scenes from JSON, with TimedBar for a bar that swaps panels or opens a scene and Cover for
 * a picture that hides itself, and step them by fixed times so that the acting frame is known
 * exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "frontend/loading_manager.h"
#include "tests/frontend/front_fixture.h"

namespace {
using nlohmann::json;

class SplashTest : public front_test::FrontTest {
protected:
    void OpenSplash() {
        ASSERT_TRUE(OpenFile("SplashScreen"));
        Frames(1);
    }
};

TEST_F(SplashTest, FirstStartAsksForPrivacyAndLoadsNothingUntilAcceptedWhichIsRemembered) {
    OpenSplash();
    EXPECT_TRUE(Shown("/Canvas/Privacy"));
    EXPECT_FALSE(Shown("/Canvas/Loading"));
    // Well beyond the 4 s in which the menu must open once the panel is accepted.
    Seconds(10);
    EXPECT_EQ(SceneName(), "SplashScreen") << "nothing loads behind the privacy panel";

    Tap("/Canvas/Privacy/Accept");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy"), 1);
    EXPECT_FALSE(Shown("/Canvas/Privacy"));
    EXPECT_TRUE(Shown("/Canvas/Loading"));
    Frames(10);
    EXPECT_FALSE(InterstitialShown()) << "the network fills none so early in a first session";
    EXPECT_TRUE(RunUntilScene("MainMenu", 4.0f));

    Restart();
    OpenSplash();
    EXPECT_FALSE(Shown("/Canvas/Privacy"));
    EXPECT_TRUE(Shown("/Canvas/Loading"));
}

TEST_F(SplashTest, NotNowLetsThePlayerInWithoutStoringAcceptanceSoThePanelReturns) {
    OpenSplash();
    Tap("/Canvas/Privacy/NotNow");
    EXPECT_TRUE(Shown("/Canvas/Loading"));
    // The key must be absent, not merely 0: declining writes nothing, so the next start looks like
    // a first one.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("privacy"));
    EXPECT_TRUE(RunUntilScene("MainMenu", 4.0f));

    Restart();
    OpenSplash();
    EXPECT_TRUE(Shown("/Canvas/Privacy"));
    EXPECT_FALSE(Shown("/Canvas/Loading"));
}

TEST_F(SplashTest, TheSplashBarShowsItsPercentageAndHalvesRoundToEven) {
    engine::PlayerPrefs::SetInt("privacy", 1);
    OpenSplash();
    auto* bar = Object("/Canvas/Loading/Bar")->GetComponent<engine::Slider>();
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true halves: the first goes down
    // to 12 and the second up to 38. Rounding halves up would give 13%.
    for (auto [value, text] : {std::pair{0.5f, "50%"}, {1.0f, "100%"}, {0.125f, "12%"}, {0.375f, "38%"}}) {
        bar->SetValue(value);  // as the bar moves, through its authored binding
        EXPECT_EQ(Label("/Canvas/Loading/Percent"), text) << value;
    }
}

// A bar of `time` seconds on its own object, swapping panels or opening the menu.
json TimedBar(float time, bool panels) {
    // Both targets are filled in whatever `panels` is; IsNextPanel picks between swapping the
    // panels and opening NextScen.
    json fields = {{"LoadingTime", time},  {"loadingSlider", "/Bar"},      {"IsNextPanel", panels},
                   {"NextPanal", "/Next"}, {"PreviousPanal", "/Previous"}, {"NextScen", "MainMenu"}};
    return {
        {"objects",
         {{{"name", "Bar"}, {"components", {{{"type", "Slider"}}, {{"type", "loadingManager"}, {"fields", fields}}}}},
          {{"name", "Next"}, {"active", false}},
          {{"name", "Previous"}}}}};
}

TEST_F(SplashTest, ATimedBarActsOnceOnTheFirstFrameWhereItsTimeIsReached) {
    OpenJson(TimedBar(3.0f, true));
    auto* bar = Object("/Bar")->GetComponent<engine::Slider>();
    // Steps of 0.5 add up without rounding, so the sixth frame lands on 3 s exactly. After five,
    // 2.5 s have passed but the bar still shows 2.0 of 3.
    engine->RunFrames(5, 0.5f);  // 2.5 s
    EXPECT_FALSE(Object("/Next")->activeSelf());
    EXPECT_FLOAT_EQ(bar->value(), 2.0f / 3.0f) << "the bar lags a frame behind";
    engine->RunFrames(1, 0.5f);  // 3 s
    EXPECT_TRUE(Object("/Next")->activeSelf());
    EXPECT_FALSE(Object("/Previous")->activeSelf());
    EXPECT_FALSE(Object("/Bar")->activeSelf());
    // By the same lag the bar gets no further than 2.5 of 3, about 0.83, before it is hidden.
    EXPECT_LT(bar->value(), 1.0f) << "never shown full";

    // Shown again, it starts over, and again acts only once.
    Object("/Previous")->SetActive(true);
    Object("/Next")->SetActive(false);
    // The five quiet frames that follow prove that the time was reset; a kept 3 s would act on the
    // first of them.
    Object("/Bar")->SetActive(true);
    engine->RunFrames(5, 0.5f);
    EXPECT_FALSE(Object("/Next")->activeSelf());
    engine->RunFrames(1, 0.5f);
    EXPECT_TRUE(Object("/Next")->activeSelf());
}

TEST_F(SplashTest, ATimedBarThatOpensASceneBeginsItsLoadAtItsTime) {
    OpenJson(TimedBar(3.0f, false));
    engine->RunFrames(5, 0.5f);
    engine->RunFrames(3, 0.5f);  // the load would be done by now had it begun at 2.5 s
    EXPECT_EQ(SceneName(), "Test");
    EXPECT_TRUE(RunUntilScene("MainMenu", 1.0f));
}

// The bar is a child of the cover, so hiding the cover hides both.
json Cover(bool active) {
    json fields = {{"maxLoadingTime", 2.0f},
                   {"bgImage", "/Cover"},
                   {"loadingSlider", "/Cover/Bar"},
                   {"arrayOfBg", {"pictures/loading_house", "pictures/loading_woods"}}};
    return {{"objects",
             {{{"name", "Cover"},
               {"active", active},
               {"components", {{{"type", "Image"}}, {{"type", "FakeLoadingScript"}, {"fields", fields}}}},
               {"children", {{{"name", "Bar"}, {"components", {{{"type", "Slider"}}}}}}}}}}};
}

TEST_F(SplashTest, AFakeCoverWithoutASceneHidesItselfAndHidingItClearsAPendingName) {
    OpenJson(Cover(true));
    auto* cover = Object("/Cover");
    EXPECT_EQ(FakeLoadingScript::instance, cover->GetComponent<FakeLoadingScript>());
    std::string picture = cover->GetComponent<engine::Image>()->sprite;
    // Either picture may be chosen, so the test accepts both.
    EXPECT_TRUE(picture == "pictures/loading_house" || picture == "pictures/loading_woods") << picture;
    Seconds(1.0f);
    // Halfway through 2 s; the tolerance of 0.02 is 0.04 s of time, room for a frame's lag.
    EXPECT_NEAR(Object("/Cover/Bar")->GetComponent<engine::Slider>()->value(), 0.5f, 0.02f);
    Seconds(1.1f);
    EXPECT_FALSE(cover->activeSelf());

    FakeLoadingScript::sceneNameToLoad = "MainMenu";
    cover->SetActive(true);
    // Hiding the cover clears the static name, so a cover shown later cannot open a scene meant
    // for an earlier one.
    cover->SetActive(false);
    EXPECT_EQ(FakeLoadingScript::sceneNameToLoad, "");
    cover->SetActive(true);
    Seconds(3.0f);
    EXPECT_EQ(SceneName(), "Test") << "the cleared name opens nothing";
    EXPECT_FALSE(cover->activeSelf());

    // Left to run its full time, the cover does open the named scene.
    FakeLoadingScript::sceneNameToLoad = "MainMenu";
    cover->SetActive(true);
    EXPECT_TRUE(RunUntilScene("MainMenu", 3.0f));
}

}  // namespace
