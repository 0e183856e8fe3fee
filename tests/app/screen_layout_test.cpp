#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_layout.h"
#include "game/cut_scen_manager.h"
#include "tests/support/engine_fixture.h"

// Where the gameplay and menu screens put the widgets a player must see
// past, on screens of a phone's, a desktop's and a laptop's shape.
namespace {
using engine::ScreenRect;

const std::vector<glm::vec2> kScreens{{2400, 1080}, {1920, 1080}, {1280, 800}};

class ScreenLayoutTest : public testing_support::EngineTest {
protected:
    ScreenRect RectOf(const std::string& path, glm::vec2 screen) {
        auto* object = Object(path);
        EXPECT_NE(object, nullptr) << path;
        auto rect = object ? engine::LayoutRect(*object, screen) : std::nullopt;
        EXPECT_TRUE(rect) << path;
        return rect.value_or(ScreenRect{});
    }
    // The first house as it stands once it runs, its clocks laid out.
    void OpenTheFirstHouse() {
        CutScenManager::CutSceneShowed = true;
        ASSERT_TRUE(OpenFile("GamePlay"));
        Frames(2);
    }
    // Every button of the HUD, shown now or later, and the timer's place.
    std::vector<std::string> HudPlaces() {
        std::vector<std::string> places{"/Canvas/Timer", "/Canvas/Hud/HouseTime", "/Canvas/Hud/GameTime"};
        for (const auto& child : Object("/Canvas/Hud")->children())
            if (child->GetComponent<engine::Button>()) places.push_back(child->path());
        return places;
    }
};

TEST_F(ScreenLayoutTest, TheTutorialBandLeavesTheMiddleOfTheViewAndTheHudFree) {
    OpenTheFirstHouse();
    const std::vector<std::string> hud = HudPlaces();
    ASSERT_GE(hud.size(), 6u) << "the HUD's buttons were not found";
    for (glm::vec2 screen : kScreens) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        const ScreenRect middle{screen * 0.35f, screen * 0.65f};
        for (std::string step : {"MsgPanel", "Step1", "Step2", "Step3"}) {
            const std::string path = "/Level1/TutorialCanvas/" + step;
            ScreenRect band = RectOf(path, screen);
            EXPECT_FALSE(band.Overlaps(middle)) << path;
            EXPECT_TRUE(band.min.x >= 0 && band.max.x <= screen.x && band.max.y <= screen.y) << path;
            for (const std::string& place : hud)
                EXPECT_FALSE(band.Overlaps(RectOf(place, screen))) << path << " covers " << place;
            if (step == "MsgPanel") continue;
            // Its OK lies within the band, beside the words.
            ScreenRect ok = RectOf(path + "/Done", screen), words = RectOf(path + "/Text", screen);
            EXPECT_TRUE(band.Contains(ok.min) && band.Contains(ok.max)) << path;
            EXPECT_FALSE(ok.Overlaps(words)) << path;
        }
    }
}

// The clock, the messages, the hints and the tutorial show at once in the
// first house: none is written over another, nor over a button of the HUD.
TEST_F(ScreenLayoutTest, TheGameplayTextsStandClearOfEachOtherAndOfTheHud) {
    OpenTheFirstHouse();
    // The first house is untimed: its time limit is not among them.
    ASSERT_FALSE(Object("/Canvas/Timer")->activeInHierarchy());
    const std::vector<std::string> texts{"/Canvas/MessagePopup", "/Canvas/FollowText/Label", "/Canvas/InstructionText",
                                         "/Level1/TutorialCanvas/MsgPanel"};
    std::vector<std::string> hud = HudPlaces();
    hud.erase(hud.begin());  // the timer's place
    for (glm::vec2 screen : kScreens) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        for (size_t i = 0; i < texts.size(); ++i) {
            const ScreenRect text = RectOf(texts[i], screen);
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(text.Overlaps(RectOf(texts[j], screen))) << texts[i] << " over " << texts[j];
            for (const std::string& place : hud)
                EXPECT_FALSE(text.Overlaps(RectOf(place, screen))) << texts[i] << " over " << place;
        }
    }
}

TEST_F(ScreenLayoutTest, TheCrossPromotionsCaptionStandsOffItsPicture) {
    ASSERT_TRUE(OpenFile("MainMenu"));
    for (glm::vec2 screen : kScreens) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        ScreenRect picture = RectOf("/Canvas/CrossPromotion", screen);
        ScreenRect caption = RectOf("/Canvas/CrossPromotion/Caption", screen);
        EXPECT_FALSE(caption.Overlaps(picture));
        EXPECT_LT(caption.max.y, screen.y);
        EXPECT_FALSE(caption.Overlaps(RectOf("/Canvas/Mode", screen))) << "the mode card";
    }
}

}  // namespace
