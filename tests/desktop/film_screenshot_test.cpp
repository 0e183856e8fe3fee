// The opening film drawn in the window: three shots, each its own picture
// of the houses under its caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "engine/ui/ui_layout.h"
#include "game/cut_scene.h"
#include "tests/desktop/window_run.h"
#include "tests/support/engine_fixture.h"

namespace desktop_test {
namespace {
namespace fs = std::filesystem;

class FilmShotTest : public testing_support::EngineTest {};

// Pixels of the frame above the caption band that the night leaves dark.
int LitPixels(const Picture& picture, int above) {
    int lit = 0;
    for (int y = above; y < picture.height; y += 2)
        for (int x = 0; x < picture.width; x += 2) lit += picture.Brightness(x, y) > 30;
    return lit;
}

// Brightness averaged over the 5 x 5 pixels round a point.
int PatchBrightness(const Picture& picture, int x, int yUp) {
    int total = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            total += picture.Brightness(std::clamp(x + dx, 0, picture.width - 1),
                                        std::clamp(yUp + dy, 0, picture.height - 1));
    return total / 25;
}

// How far the frame strays from the picture seen through `uv` (x, y,
// width, height from the bottom left), over a grid above `above`.
int StrayFromPicture(const Picture& frame, const Picture& picture, glm::vec4 uv, int above) {
    int total = 0, count = 0;
    for (int y = above + 20; y < frame.height - 10; y += 40)
        for (int x = 20; x < frame.width - 20; x += 40, ++count) {
            const float u = uv.x + uv.z * float(x) / float(frame.width);
            const float v = uv.y + uv.w * float(y) / float(frame.height);
            const int seen = PatchBrightness(picture, int(u * float(picture.width)), int(v * float(picture.height)));
            total += std::abs(PatchBrightness(frame, x, y) - seen);
        }
    return total / count;
}

int MeanDifference(const Picture& a, const Picture& b, int above) {
    long total = 0, count = 0;
    for (int y = above; y < a.height; y += 2)
        for (int x = 0; x < a.width; x += 2, ++count) total += std::abs(a.Brightness(x, y) - b.Brightness(x, y));
    return int(total / count);
}

// Shots 1, 3 and 5, well after each has faded in: the road, the dog, the hall.
TEST_F(FilmShotTest, ThreeShotsOfTheOpeningFilmShowTheirPicturesUnderTheirCaptions) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
    const fs::path shots = HF_SCREENSHOT_DIR;
    fs::create_directories(shots);
    const std::array<int, 3> shown{1, 3, 5};
    std::vector<std::string> args{"--content-dir", fs::absolute(engine::Application::contentPath()).string(),
                                  "--data-dir",    data.path().string(),
                                  "--scene",       "GamePlay"};
    for (int shot : shown) {
        args.insert(args.end(), {"--screenshot-at", std::to_string(6 * (shot - 1) + 3),
                                 (shots / ("film_shot" + std::to_string(shot) + ".png")).string()});
    }
    ASSERT_EQ(RunInWindow(args), 0);

    ASSERT_TRUE(OpenFile("GamePlay"));
    std::array<Picture, 3> frames;
    for (size_t k = 0; k < shown.size(); ++k) {
        const std::string shot = "/CutScene/Shot" + std::to_string(shown[k]);
        SCOPED_TRACE(shot);
        frames[k] = LoadPicture(shots / ("film_shot" + std::to_string(shown[k]) + ".png"));
        ASSERT_TRUE(frames[k].rgb);
        ASSERT_EQ(frames[k].width, kWidth);
        Object(shot)->SetActive(true);
        auto caption = engine::LayoutRect(*Object(shot + "/Caption"), {kWidth, kHeight});
        ASSERT_TRUE(caption);
        Object(shot)->SetActive(false);

        int letters = 0;
        for (int x = int(caption->min.x); x < int(caption->max.x); ++x)
            letters += frames[k].Brightness(x, int((caption->min.y + caption->max.y) / 2)) > 170;
        EXPECT_GT(letters, 20) << "no caption";
        const int lit = LitPixels(frames[k], int(caption->max.y));
        EXPECT_GT(lit, 1000) << "the picture is not drawn: the frame is black";
    }
    // The dog's picture is drawn upright, zoomed and moved as the film drifts it.
    {
        const Picture dog = LoadPicture(fs::path(engine::Application::contentPath()) / "pictures/film_dog.png");
        ASSERT_TRUE(dog.rgb);
        const float age = 3.0f - 0.01f;  // shot 3 came at 12.01 s, the frame is at 15 s
        // Seen through the drift's rectangle the frame matches the picture
        // nearly exactly; through the whole picture, upside down or mirrored, it does not.
        const glm::vec4 drift = CutScene::Drift(2, age);
        EXPECT_LE(StrayFromPicture(frames[1], dog, drift, kHeight / 4), 2);
        for (glm::vec4 wrong : {glm::vec4(0, 0, 1, 1), glm::vec4(drift.x, 1 - drift.y, drift.z, -drift.w),
                                glm::vec4(1 - drift.x, drift.y, -drift.z, drift.w)})
            EXPECT_GE(StrayFromPicture(frames[1], dog, wrong, kHeight / 4), 5);
    }
    const int above = kHeight / 4;
    EXPECT_GT(MeanDifference(frames[0], frames[1], above), 4) << "the road and the dog look alike";
    EXPECT_GT(MeanDifference(frames[1], frames[2], above), 4) << "the dog and the hall look alike";
    EXPECT_GT(MeanDifference(frames[0], frames[2], above), 4) << "the road and the hall look alike";
}

}  // namespace
}  // namespace desktop_test
