#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "tests/desktop/window_run.h"
#include "tests/support/engine_fixture.h"

namespace {
namespace fs = std::filesystem;
using desktop_test::kHeight;
using desktop_test::kWidth;
using desktop_test::LoadPicture;
using desktop_test::OnPath;
using desktop_test::Picture;
using desktop_test::RunInWindow;

class LightShadingTest : public testing_support::EngineTest {
protected:
    // Where a point of the world shows in the window, rows counted up.
    glm::ivec2 PixelOf(const glm::vec3& world) {
        const auto& camera = *Object("/Camera")->GetComponent<engine::Camera>();
        glm::vec4 clip = engine::ProjectionMatrix(camera, float(kWidth) / float(kHeight)) * engine::ViewMatrix(camera) *
                         glm::vec4(world, 1.0f);
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::ivec2((ndc * 0.5f + 0.5f) * glm::vec2(kWidth, kHeight));
    }
    // The scene drawn in the window at scale 1 after a second, as a picture.
    Picture Shoot(const std::string& scene, const std::string& file) {
        fs::path shot = data.path() / file;
        std::string content = fs::absolute(engine::Application::contentPath()).string();
        EXPECT_EQ(RunInWindow({"--content-dir", content, "--data-dir", data.path().string(), "--scene", scene,
                               "--seconds", "1", "--render-scale", "1", "--screenshot", shot.string()}),
                  0);
        return LoadPicture(shot);
    }
};

// A wall with no ambient light and no fog: a spot casting shadows lights a
// soft-edged disc where its cone meets the wall, a spot turned away lights
// nothing before it, and a bulb of short range lights a patch that fades to
// nothing at its range.
TEST_F(LightShadingTest, LightsReachTheWallWithinTheirConesAndRanges) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
    Picture picture = Shoot("LightFixture", "lights.png");
    ASSERT_TRUE(picture.rgb) << "no PNG drawn";
    ASSERT_TRUE(OpenFile("LightFixture"));

    constexpr float kWallFront = 5.9f;
    auto brightness = [&](float x, float y) {
        glm::ivec2 at = PixelOf({x, y, kWallFront});
        return picture.Brightness(at.x, at.y);
    };
    // The spot at x -2.5 lights a disc some 0.85 m across its centre.
    const int spotCentre = brightness(-2.5f, 1.0f);
    EXPECT_GT(spotCentre, 60);
    EXPECT_GT(spotCentre, brightness(-2.5f + 0.75f, 1.0f)) << "the cone's edge is not soft";
    EXPECT_GT(brightness(-2.5f + 0.75f, 1.0f), brightness(-2.5f + 1.5f, 1.0f));
    EXPECT_LT(brightness(-2.5f + 1.5f, 1.0f), 8) << "the spot lights beside its cone";
    EXPECT_LT(brightness(-2.5f, 1.0f + 1.5f), 8);

    // The spot at x 0 faces the camera: the wall behind it stays dark.
    EXPECT_LT(brightness(0.0f, 1.0f), 8) << "a spot lights what lies behind it";

    // The bulb 0.5 m before the wall at x 2.5, of range 1.2 m.
    const int bulbCentre = brightness(2.5f, 1.0f);
    EXPECT_GT(bulbCentre, 60);
    EXPECT_GT(bulbCentre, brightness(2.5f, 1.7f));
    EXPECT_GT(brightness(2.5f, 1.7f), 8) << "the bulb's light stops short of its range";
    EXPECT_LT(brightness(2.5f, 2.4f), 8) << "the bulb lights beyond its range";
}

// Less detail leaves out the shadows, not the light that casts them: the
// torch's disc on the wall is the same, only the post's shadow is gone.
TEST_F(LightShadingTest, WithoutFullDetailTheTorchLightsTheSameWallWithoutAShadow) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
    Picture full = Shoot("ShadowFixture", "full.png");
    std::ofstream(data.path() / "preferences.json") << R"({"fullDetail": 0, "detailMeasured": 0})";
    Picture less = Shoot("ShadowFixture", "less.png");
    ASSERT_TRUE(full.rgb && less.rgb);
    int shadowed = 0, brighter = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int difference = less.Brightness(x, y) - full.Brightness(x, y);
            shadowed += difference > 40;
            brighter += difference < -6;
        }
    EXPECT_GT(shadowed, 1000) << "the post casts no shadow at full detail, or still does without it";
    EXPECT_EQ(brighter, 0) << "less detail darkens the torch's light";
    EXPECT_GT(less.Brightness(kWidth / 2, kHeight / 4), 100) << "the torch lights the wall";
}

}  // namespace
