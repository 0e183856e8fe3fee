#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout.h"
#include "tests/frontend/front_fixture.h"

// A banner lies over whatever is beneath it, so the screens that carry one
// keep the band across the screen at its edge free of their own widgets, on
// screens of a phone's, a desktop's and a laptop's shape.
namespace {
using engine::ScreenRect;

const std::vector<glm::vec2> kScreens{{2400, 1080}, {1920, 1080}, {1280, 800}};

class BannerStripTest : public front_test::FrontTest {
protected:
    // The banner on screen, after at most five seconds.
    engine::GameObject* ShownBanner() {
        for (int i = 0; i < 300; ++i) {
            if (auto* banners = Lookup("/AdBanners"))
                for (auto& child : banners->children())
                    if (child->activeInHierarchy()) return child.get();
            Frames(1);
        }
        return nullptr;
    }
    // The whole width of the screen, as high as the banner, at its edge.
    static ScreenRect Strip(const ScreenRect& banner, glm::vec2 screen) {
        return {{0.0f, banner.min.y}, {screen.x, banner.max.y}};
    }
    // Every widget drawn under `root`, shown now or when its panel opens;
    // backdrops and shades that fill the screen are not widgets.
    void ExpectClear(const std::string& root, engine::GameObject& banner) {
        std::vector<engine::GameObject*> all{Lookup(root)};
        ASSERT_TRUE(all[0]) << root;
        for (size_t i = 0; i < all.size(); ++i)
            for (auto& child : all[i]->children()) all.push_back(child.get());
        for (glm::vec2 screen : kScreens) {
            SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
            auto bannerRect = engine::LayoutRect(banner, screen);
            ASSERT_TRUE(bannerRect);
            const ScreenRect strip = Strip(*bannerRect, screen);
            for (auto* object : all) {
                if (!object->GetComponent<engine::Graphic>()) continue;
                auto rect = engine::LayoutRect(*object, screen);
                if (!rect ||
                    (rect->min.x <= 0 && rect->min.y <= 0 && rect->max.x >= screen.x && rect->max.y >= screen.y))
                    continue;
                EXPECT_FALSE(rect->Overlaps(strip)) << object->path() << " lies under the banner";
            }
        }
    }
};

TEST_F(BannerStripTest, TheMenuKeepsTheBannersStripFreeOfItsTitleButtonsAndCards) {
    // The ad kit the first scene brings is ready when the menu opens again, as after the splash.
    ASSERT_TRUE(OpenFile("MainMenu"));
    Seconds(1.0f);
    engine::SceneManager::LoadScene("MainMenu");
    Frames(2);
    CloseInterstitial();  // the menu's cover asks for one
    engine::GameObject* banner = ShownBanner();
    ASSERT_TRUE(banner) << "the menu shows a banner";
    ExpectClear("/Canvas", *banner);
}

TEST_F(BannerStripTest, ThePauseMenuAndThePanelsItOpensKeepTheBannersStripFree) {
    ASSERT_TRUE(OpenFile("GamePlay"));
    Seconds(0.5f);
    Tap("/CutScene/Skip");
    Seconds(1.0f);
    Tap("/Canvas/Hud/PauseButton");
    engine::GameObject* banner = ShownBanner();
    ASSERT_TRUE(banner) << "the pause menu shows a banner";
    Tap("/Canvas/PauseMenu/Settings");
    Frames(1);
    ASSERT_TRUE(Shown("/Canvas/SettingsPanel"));
    EXPECT_TRUE(banner->activeInHierarchy());
    // And the panels the pause menu opens over itself.
    for (const char* root : {"/Canvas/PauseMenu", "/Canvas/SettingsPanel", "/Canvas/HelpScreen", "/Canvas/GameExit"})
        ExpectClear(root, *banner);
}

}  // namespace
