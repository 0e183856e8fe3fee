#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/ui/ui_layout.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/walk_scene.h"

namespace {
namespace fs = std::filesystem;
constexpr int kWidth = 1280, kHeight = 720;

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::error_code ignored;
        if (fs::exists(fs::path(dirs.substr(start, end - start)) / program, ignored)) return true;
        start = end + 1;
    }
    return false;
}

// Runs the game in a window on a virtual screen; the exit status.
int RunInWindow(std::vector<std::string> args) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The window run loads the system's GL driver and D-Bus, which leave
    // allocations behind at exit; leak checks belong to the in-process tests.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    args.insert(args.begin(), {"xvfb-run", "-a", "-s",
                               "-screen 0 " + std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24",
                               HF_HUSHFALL});
    return testing_support::RunProgram(args);
}

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> rgb{nullptr, stbi_image_free};
    // Row 0 at the bottom, as the screen rectangles count.
    const unsigned char* At(int x, int yUp) const {
        return rgb.get() + (size_t(height - 1 - yUp) * size_t(width) + size_t(x)) * 3;
    }
    int Brightness(int x, int yUp) const {
        const unsigned char* p = At(x, yUp);
        return (p[0] + p[1] + p[2]) / 3;
    }
};

class ScreenshotTest : public testing_support::EngineTest {};

TEST_F(ScreenshotTest, TheFixtureShowsALitBoxOnTheDarkAndItsWidgetsWhereTheAnchorsPutThem) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
    fs::path shot = data.path() / "fixture.png";
    std::string content = fs::absolute(engine::Application::contentPath()).string();
    int status = RunInWindow({"--content-dir", content, "--data-dir", data.path().string(), "--scene",
                              "DesktopFixture", "--seconds", "1", "--screenshot", shot.string()});
    ASSERT_EQ(status, 0);

    Picture picture;
    int channels = 0;
    picture.rgb.reset(stbi_load(shot.string().c_str(), &picture.width, &picture.height, &channels, 3));
    ASSERT_TRUE(picture.rgb) << "no PNG at " << shot;
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);

    // The lamp lights the box in the middle; the night around it stays dark.
    EXPECT_GT(picture.Brightness(kWidth / 2, kHeight / 2), 100);
    for (auto [x, y] : {std::pair{10, 10}, {kWidth - 10, kHeight - 10}, {200, kHeight / 2}})
        EXPECT_LT(picture.Brightness(x, y), 20) << "at " << x << ", " << y;

    // The button is blue inside its laid-out rectangle and not beside it.
    ASSERT_TRUE(OpenFile("DesktopFixture"));
    auto rect = engine::LayoutRect(*Object("/Canvas/Button"), {kWidth, kHeight});
    ASSERT_TRUE(rect);
    glm::ivec2 inside = glm::ivec2(rect->min + glm::vec2(8, 8));
    const unsigned char* blue = picture.At(inside.x, inside.y);
    EXPECT_GT(blue[2], 150);
    EXPECT_LT(blue[0], 80);
    glm::ivec2 left = glm::ivec2(rect->min.x - 8, (rect->min.y + rect->max.y) / 2);
    glm::ivec2 above = glm::ivec2((rect->min.x + rect->max.x) / 2, rect->max.y + 8);
    EXPECT_LT(picture.Brightness(left.x, left.y), 20);
    EXPECT_LT(picture.Brightness(above.x, above.y), 20);
    // The button's caption is drawn over it: light pixels in the middle band.
    int light = 0;
    for (int x = int(rect->min.x); x < int(rect->max.x); ++x)
        light += picture.Brightness(x, int((rect->min.y + rect->max.y) / 2)) > 180;
    EXPECT_GT(light, 3);

    // A quarter-filled bar shows its left quarter only.
    auto bar = engine::LayoutRect(*Object("/Canvas/Bar"), {kWidth, kHeight});
    ASSERT_TRUE(bar);
    int barY = int((bar->min.y + bar->max.y) / 2);
    auto barX = [&](float t) { return int(bar->min.x + bar->size().x * t); };
    EXPECT_GT(picture.At(barX(0.2f), barY)[0], 150);
    EXPECT_LT(picture.Brightness(barX(0.3f), barY), 20);
}

// The window's own stick leaves a scripted walk alone; a screenshot run
// steps game time by 1/60 s, so the run is the same as a headless one.
TEST_F(ScreenshotTest, AnInputScriptWalksInTheWindowAndAFailedStepEndsItWithStatusOne) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
    fs::path content = data.path() / "content", steps = data.path() / "steps.json";
    testing_support::WriteWalkScene(content);
    auto run = [&](const char* script) {
        std::ofstream(steps) << script;
        return RunInWindow({"--content-dir", content.string(), "--data-dir", data.path().string(), "--scene", "Walk",
                            "--seconds", "20", "--screenshot", (data.path() / "walk.png").string(), "--input",
                            steps.string()});
    };
    EXPECT_EQ(run(R"([{"walkTo": "/Target"}, {"expect": {"path": "/Hidden", "active": false}}])"), 0);
    EXPECT_EQ(run(R"([{"walkTo": "/Target"}, {"expect": {"path": "/Hidden", "active": true}}])"), 1);
}

// Pausing the gameplay scene shows the pause menu's banner, drawn over the
// menu at the bottom centre: 320 x 50 phone units, 2 pixels each at 720 high.
TEST_F(ScreenshotTest, ThePauseMenusBannerIsDrawnAtTheBottomCentreOverThePanel) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
    fs::path shot = data.path() / "paused.png", steps = data.path() / "steps.json";
    std::ofstream(steps) << R"([{"at": 0.5, "tap": "/CutScene/Skip"}, {"wait": 1},
        {"tap": "/Canvas/Hud/PauseButton"}, {"wait": 0.5},
        {"expect": {"path": "/AdBanners/Banner hushfall-banner-main", "active": true}}])";
    std::string content = fs::absolute(engine::Application::contentPath()).string();
    ASSERT_EQ(RunInWindow({"--content-dir", content, "--data-dir", data.path().string(), "--scene", "GamePlay",
                           "--seconds", "3", "--input", steps.string(), "--screenshot", shot.string()}),
              0);
    Picture picture;
    int channels = 0;
    picture.rgb.reset(stbi_load(shot.string().c_str(), &picture.width, &picture.height, &channels, 3));
    ASSERT_TRUE(picture.rgb) << "no PNG at " << shot;

    const int width = 640, height = 100, left = (kWidth - width) / 2;
    // The creative's title band, light, and its dark ground beside it.
    EXPECT_GT(picture.Brightness(left + width * 3 / 10, height / 2), 180);
    EXPECT_LT(picture.Brightness(left + 20, 20), 60);
    const unsigned char* ground = picture.At(left + 20, 20);
    EXPECT_GT(ground[2], ground[1]) << "the banner's blue-black ground";
    // Nothing of it beside or above its rectangle.
    EXPECT_LT(picture.Brightness(left - 10, height / 2), 60);
    EXPECT_LT(picture.Brightness(left + width * 3 / 10, height + 40), 120);
}

}  // namespace

namespace {
TEST_F(ScreenshotTest, TheMainMenuIsDrawnWithItsButtonsOverTheNight) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
    fs::path shot = data.path() / "menu.png";
    std::string content = fs::absolute(engine::Application::contentPath()).string();
    ASSERT_EQ(RunInWindow({"--content-dir", content, "--data-dir", data.path().string(), "--scene", "MainMenu",
                           "--seconds", "3", "--screenshot", shot.string()}),
              0);
    Picture picture;
    int channels = 0;
    picture.rgb.reset(stbi_load(shot.string().c_str(), &picture.width, &picture.height, &channels, 3));
    ASSERT_TRUE(picture.rgb) << "no PNG at " << shot;

    ASSERT_TRUE(OpenFile("MainMenu"));
    Frames(1);
    // Each button's face is red, and its caption is written over it in light letters.
    for (const char* path : {"/Canvas/Main/Play", "/Canvas/Main/Help", "/Canvas/Main/Exit",
                             "/Canvas/Options/SoundMute", "/Canvas/Mode/ModeDropdown"}) {
        auto rect = engine::LayoutRect(*Object(path), {kWidth, kHeight});
        ASSERT_TRUE(rect) << path;
        const unsigned char* face = picture.At(int(rect->min.x) + 12, int(rect->min.y) + 12);
        EXPECT_GT(face[0], face[1] + 25) << path << " is not drawn in red";
        int light = 0;
        for (int x = int(rect->min.x); x < int(rect->max.x); ++x)
            light += picture.Brightness(x, int((rect->min.y + rect->max.y) / 2)) > 160;
        EXPECT_GT(light, 3) << path << " has no caption";
    }
    // Beside the column of buttons the night sky is dark.
    auto play = engine::LayoutRect(*Object("/Canvas/Main/Play"), {kWidth, kHeight});
    EXPECT_LT(picture.Brightness(int(play->max.x) + 40, int(play->min.y)), 80);
}
}  // namespace

namespace {
// How much neighbouring pixels differ over a rectangle (x0..x1, y0..y1 up):
// near 0 for flat colour, well above for boards, plaster and their grain.
double Grain(const Picture& picture, int x0, int x1, int y0, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int here = picture.Brightness(x, y);
            sum += std::abs(picture.Brightness(x + 1, y) - here) + std::abs(picture.Brightness(x, y + 1) - here);
        }
    return sum / double((x1 - x0) * (y1 - y0));
}

// The player's first sight of house 1: the torch on the plaster of its front
// and down the hall's floorboards through the open door, the night beside.
TEST_F(ScreenshotTest, HouseOnesEntranceShowsItsPlasterAndFloorboardsUnderTheTorch) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
    fs::path shot = data.path() / "entrance.png", steps = data.path() / "steps.json";
    std::ofstream(steps) << R"([{"at": 0.5, "tap": "/CutScene/Skip"}, {"wait": 1}])";
    std::string content = fs::absolute(engine::Application::contentPath()).string();
    ASSERT_EQ(RunInWindow({"--content-dir", content, "--data-dir", data.path().string(), "--scene", "GamePlay",
                           "--seconds", "2", "--input", steps.string(), "--screenshot", shot.string()}),
              0);
    Picture picture;
    int channels = 0;
    picture.rgb.reset(stbi_load(shot.string().c_str(), &picture.width, &picture.height, &channels, 3));
    ASSERT_TRUE(picture.rgb) << "no PNG at " << shot;

    // Above the door, and the hall floor below the tutorial's panel.
    EXPECT_GT(Grain(picture, 560, 720, 520, 580), 3.0) << "the wall round the door is flat";
    EXPECT_GT(Grain(picture, 560, 740, 80, 160), 2.0) << "the hall floor is flat";
    EXPECT_GT(picture.Brightness(640, 550), 3 * picture.Brightness(30, 300) + 20) << "the torch does not light the wall";
}
}  // namespace
