#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/ui/ui_layout.h"
#include "game/cut_scen_manager.h"
#include "game/settings.h"
#include "tests/desktop/window_run.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/house_save.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/uncapped_content.h"
#include "tests/support/walk_scene.h"

namespace {
namespace fs = std::filesystem;
using desktop_test::kHeight;
using desktop_test::kWidth;
using desktop_test::OnPath;
using desktop_test::Picture;
using desktop_test::RunInWindow;

class ScreenshotTest : public testing_support::EngineTest {};

TEST_F(ScreenshotTest, TheFixtureShowsALitBoxOnTheDarkAndItsWidgetsWhereTheAnchorsPutThem) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
    fs::path shot = data.path() / "fixture.png";
    std::string content = fs::absolute(engine::Application::contentPath()).string();
    int status = RunInWindow({"--content-dir", content, "--data-dir", data.path().string(), "--scene", "DesktopFixture",
                              "--seconds", "1", "--screenshot", shot.string()});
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

// A shot asked for between two steps at the run's end is still taken; one
// past the end is an error line and status 1, not a file silently missing.
TEST_F(ScreenshotTest, AShotBetweenTheLastStepsIsTakenAndOnePastTheEndFailsTheRun) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
    const std::string content = fs::absolute(engine::Application::contentPath()).string();
    const fs::path between = data.path() / "between.png", past = data.path() / "past.png",
                   output = data.path() / "out.txt";
    auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"--content-dir",      content,   "--data-dir",
                                         data.path().string(), "--scene", "DesktopFixture"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunInWindow(args, output);
    };
    EXPECT_EQ(run({"--screenshot-at", "0.51", between.string()}), 0);  // 1/60 s steps: 0.5, then 0.517
    EXPECT_TRUE(fs::exists(between));
    EXPECT_EQ(run({"--seconds", "0.5", "--screenshot-at", "2", past.string()}), 1);
    EXPECT_FALSE(fs::exists(past));
    std::ifstream log(output);
    const std::string printed((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(printed.find("error: No screenshot at 2.00 s: the run ended at 0.50 s"), std::string::npos) << printed;
}

// A window run times its first frames of a walk and draws at the scale that
// holds 60 fps, which the settings then show; a scale given on the command
// line is drawn at without a measurement.
TEST_F(ScreenshotTest, TheRenderScaleIsMeasuredOnTheFirstFramesOfAWalkUnlessItIsGiven) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
    fs::path content = data.path() / "content", output = data.path() / "output.txt";
    testing_support::WriteWalkScene(content);
    auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{"--content-dir",      content.string(), "--data-dir",
                                      data.path().string(), "--scene",        "Walk"};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(RunInWindow(args, output), 0);
        std::ifstream in(output);
        std::string line, chosen;
        while (std::getline(in, line))
            if (line.find("Render scale ") != std::string::npos) chosen = line;
        return chosen;
    };
    std::string line = run({"--seconds", "3"});
    float scale = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%*[^R]Render scale %f chosen: 1.00 drew at", &scale), 1) << line;
    EXPECT_TRUE(scale == 1.0f || scale == 0.85f || scale == 0.7f || scale == 0.5f) << line;
    GameSettings::Reload();
    EXPECT_EQ(GameSettings::Current().renderScale, scale);
    EXPECT_TRUE(GameSettings::Current().renderScaleMeasured);

    EXPECT_EQ(run({"--seconds", "1", "--render-scale", "0.75"}), "");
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
    for (const char* path : {"/Canvas/Main/Play", "/Canvas/Main/Help", "/Canvas/Main/Exit", "/Canvas/Options/SoundMute",
                             "/Canvas/Mode/ModeDropdown"}) {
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
// One window run of house 1 from a fresh install, three moments kept where CI
// keeps its artifacts: the entrance, the pick button over the water can, the
// blood the sink pours.
TEST_F(ScreenshotTest, HouseOneEntranceWaterCanAndTheSinksBlood) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
    const fs::path shots = HF_SCREENSHOT_DIR;
    fs::create_directories(shots);
    const fs::path entrance = shots / "house1_entrance.png", can = shots / "house1_pick_water_can.png",
                   blood = shots / "house1_sink_blood.png";
    std::string content = fs::absolute(engine::Application::contentPath()).string();
    ASSERT_EQ(
        RunInWindow({"--content-dir", content, "--data-dir", data.path().string(), "--scene", "GamePlay", "--seed", "1",
                     "--input", HF_DESKTOP_SCRIPTS "/house1_shots.json", "--screenshot-at", "1.5", entrance.string(),
                     "--screenshot-at", "30.5", can.string(), "--screenshot-at", "44.6", blood.string()}),
        0);
    auto load = [](const fs::path& file) {
        Picture picture;
        int channels = 0;
        picture.rgb.reset(stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3));
        return picture;
    };
    Picture atEntrance = load(entrance), atCan = load(can), atSink = load(blood);
    ASSERT_TRUE(atEntrance.rgb && atCan.rgb && atSink.rgb) << "no PNGs in " << shots;

    // The torch lights the hall ahead; the edges of the view stay dark.
    EXPECT_GT(atEntrance.Brightness(kWidth / 2, kHeight / 2 + 150), 120);
    EXPECT_LT(atEntrance.Brightness(kWidth / 2 + 520, kHeight / 2), 60);
    // The water can, white, in the middle of the lit view, and the pick button where its anchors put it.
    EXPECT_GT(atCan.Brightness(kWidth / 2, kHeight / 2), 180);
    ASSERT_TRUE(OpenFile("GamePlay"));
    engine::GameObject* pick = Object("/Canvas/Hud/PickButton");
    ASSERT_TRUE(pick);
    pick->SetActive(true);
    auto rect = engine::LayoutRect(*pick, {kWidth, kHeight});
    ASSERT_TRUE(rect);
    int light = 0;
    for (int x = int(rect->min.x); x < int(rect->max.x); ++x)
        light += atCan.Brightness(x, int((rect->min.y + rect->max.y) / 2)) > 160;
    EXPECT_GT(light, 3) << "the pick button's caption";
    EXPECT_LT(atCan.Brightness(int(rect->min.x) + 6, int(rect->min.y) + 6), 60) << "the button's dark face";
    // Red blood over the sink, near the middle of the view.
    int red = 0;
    for (int y = kHeight / 2 - 80; y < kHeight / 2 + 80; ++y)
        for (int x = kWidth / 2 - 80; x < kWidth / 2 + 80; ++x) {
            const unsigned char* p = atSink.At(x, y);
            red += p[0] > 150 && p[1] < 90 && p[2] < 90;
        }
    EXPECT_GT(red, 40) << "no blood in the middle of the view";
}

// Sparks behind a wall stay hidden by it, and a panel over sparks covers them.
TEST_F(ScreenshotTest, ParticlesAreHiddenByWhatStandsBeforeThemAndDrawnUnderTheWidgets) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
    using nlohmann::json;
    auto sparks = [](const char* name, json at) {
        return json{{"name", name},
                    {"position", at},
                    {"components",
                     {{{"type", "ParticleSystem"},
                       {"fields",
                        {{"rate", 200},
                         {"lifetime", 2},
                         {"speed", 1.5},
                         {"spread", 60},
                         {"size", 0.3},
                         {"maxParticles", 400},
                         {"color", {1, 0, 0, 1}}}}}}}};
    };
    json panel = {
        {"name", "Panel"},
        {"components",
         {{{"type", "RectTransform"}, {"fields", {{"anchoredPosition", {500, 0}}, {"sizeDelta", {200, 400}}}}},
          {{"type", "Image"}, {"fields", {{"color", {0.1, 0.9, 0.1, 1}}}}}}}};
    json scene = {
        {"objects",
         {{{"name", "Camera"},
           {"position", {0, 1, 0}},
           {"components", {{{"type", "Camera"}, {"fields", {{"torch", {{"enabled", false}}}}}}}}},
          {{"name", "Lamp"},
           {"position", {0, 2.2, 1.5}},
           {"components", {{{"type", "Light"}, {"fields", {{"intensity", 2.5}, {"range", 8}}}}}}},
          {{"name", "Wall"},
           {"position", {0, 1, 3}},
           {"components",
            {{{"type", "MeshRenderer"},
              {"fields", {{"shape", "Box"}, {"size", {2, 2, 0.2}}, {"material", {{"color", {0.2, 0.6, 0.9, 1}}}}}}}}}},
          sparks("Behind", {0, 0.8, 5}),
          sparks("Beside", {2.2, 0.3, 4}),
          {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", {panel}}}}}};
    const fs::path content = data.path() / "content", shot = data.path() / "sparks.png";
    fs::create_directories(content / "scenes");
    std::ofstream(content / "scenes" / "Sparks.json") << scene.dump();
    ASSERT_EQ(RunInWindow({"--content-dir", content.string(), "--data-dir", data.path().string(), "--scene", "Sparks",
                           "--seconds", "1.5", "--render-scale", "1", "--screenshot", shot.string()}),
              0);
    Picture picture;
    int channels = 0;
    picture.rgb.reset(stbi_load(shot.string().c_str(), &picture.width, &picture.height, &channels, 3));
    ASSERT_TRUE(picture.rgb) << "no PNG at " << shot;
    auto red = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = picture.At(x, y);
                n += p[0] > 150 && p[0] > p[1] + 40;
            }
        return n;
    };
    // The wall fills the middle of the view; its sparks fly up beside it, to the right.
    EXPECT_EQ(red(kWidth / 2 - 150, kWidth / 2 + 80, kHeight / 2 - 150, kHeight / 2 + 150), 0) << "through the wall";
    EXPECT_GT(red(kWidth / 2 + 240, kWidth, kHeight / 2 - 100, kHeight / 2 + 250), 200) << "beside the wall";
    ASSERT_TRUE(OpenJson(scene, "Sparks").FindByPath("/Canvas/Panel"));
    auto rect = engine::LayoutRect(*Object("/Canvas/Panel"), {kWidth, kHeight});
    ASSERT_TRUE(rect);
    EXPECT_EQ(red(int(rect->min.x) + 2, int(rect->max.x) - 2, int(rect->min.y) + 2, int(rect->max.y) - 2), 0)
        << "over the panel";
}
}  // namespace

namespace {
namespace support = testing_support;

Picture Load(const fs::path& file) {
    Picture picture;
    int channels = 0;
    picture.rgb.reset(stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3));
    return picture;
}

struct Shot {
    double at;
    fs::path file;
};

// The play-through script held before the tap that brings the moment the
// step `shows` expects: the tap plays at `at` seconds of game time however
// long the walks before it took, so a shot a little later sees the moment.
void HoldTheTapBringing(nlohmann::json& steps, const nlohmann::json& shows, double at) {
    auto tap = std::find(steps.begin(), steps.end(), shows);
    while (tap != steps.begin() && !tap->contains("tap")) --tap;
    if (tap == steps.end() || !tap->contains("tap")) {
        ADD_FAILURE() << "no tap before the step " << shows.dump();
        return;
    }
    const nlohmann::json hold = {{"at", at}, {"wait", 0}};
    steps.insert(tap, hold);
}

// Plays the script in the window on the gameplay scene from the record's
// save file, keeping the shots; the exit status.
int ShootHouse(const fs::path& dataDir, const SaveData& record, const nlohmann::json& script,
               const std::vector<Shot>& shots, const std::vector<std::string>& extra = {}) {
    support::WriteSave(dataDir, record);
    const fs::path file = dataDir / "shots.json";
    std::ofstream(file) << script.dump(1);
    const fs::path content = support::ContentWithoutAdCaps(dataDir / "content");
    std::vector<std::string> args = {"--content-dir", content.string(), "--data-dir", dataDir.string(), "--scene",
                                     "GamePlay",      "--seed",         "1",          "--input",        file.string()};
    for (const Shot& shot : shots)
        for (std::string arg : {std::string("--screenshot-at"), std::to_string(shot.at), shot.file.string()})
            args.push_back(arg);
    args.insert(args.end(), extra.begin(), extra.end());
    return RunInWindow(args);
}

// A house's play-through script without its last quit: the run ends at its last shot.
nlohmann::json PlayThrough(const char* name) {
    auto steps = nlohmann::json::parse(std::ifstream(fs::path(HF_PLAYTHROUGH_SCRIPTS) / name));
    if (!steps.empty() && steps.back().contains("quit")) steps.erase(steps.size() - 1);
    return steps;
}

nlohmann::json ShowsActive(const char* path) { return {{"expect", {{"path", path}, {"active", true}}}}; }

class HouseShotTest : public ScreenshotTest {
protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
        fs::create_directories(shots);
    }
    // Where the widget of the gameplay scene is laid out when it shows.
    std::optional<engine::ScreenRect> Drawn(const std::string& path) {
        if (!opened && !(opened = OpenFile("GamePlay"))) return {};
        engine::GameObject* object = Object(path);
        if (!object) return {};
        for (engine::GameObject* shown = object; shown; shown = shown->parent()) shown->SetActive(true);
        return engine::LayoutRect(*object, {kWidth, kHeight});
    }
    const fs::path shots = HF_SCREENSHOT_DIR;
    bool opened = false;
};

// Pixels in the rectangle (x0, y0)-(x1, y1) for which `counts` holds.
template <typename Counts>
int Count(const Picture& picture, int x0, int y0, int x1, int y1, Counts counts) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += counts(picture.At(x, y));
    return n;
}
}  // namespace

namespace {
bool Fire(const unsigned char* p) { return p[0] > 200 && p[2] < 100; }
bool EyeRed(const unsigned char* p) { return p[0] > 150 && p[1] < 50 && p[2] < 50; }

// Light pixels inside a widget: its caption is drawn.
int CaptionPixels(const Picture& picture, const engine::ScreenRect& rect) {
    return Count(picture, int(rect.min.x), int(rect.min.y), int(rect.max.x), int(rect.max.y),
                 [](const unsigned char* p) { return (p[0] + p[1] + p[2]) / 3 > 160; });
}

nlohmann::json LogShows(const char* line) { return {{"expect", {{"log", line}}}}; }

// One shot of the script's run from the record, kept in the screenshots folder.
Picture ShootOnce(const fs::path& dataDir, const SaveData& record, const nlohmann::json& script, double at,
                  const fs::path& file) {
    EXPECT_EQ(ShootHouse(dataDir, record, script, {{at, file}}), 0);
    Picture picture = Load(file);
    EXPECT_TRUE(picture.rgb) << "no PNG at " << file;
    return picture;
}

// The letter catches fire in the dustbin the heater warms.
TEST_F(HouseShotTest, HouseThreesLetterBurnsInTheDustbin) {
    nlohmann::json script = PlayThrough("house3.json");
    HoldTheTapBringing(script, LogShows("Burning Burning"), 60);
    const fs::path burning = shots / "house3_burning_letter.png";
    ASSERT_EQ(ShootHouse(data.path(), support::HouseRecord(3), script, {{61, burning}}), 0);
    Picture picture = Load(burning);
    ASSERT_TRUE(picture.rgb) << "no PNG at " << burning;
    EXPECT_GT(Count(picture, kWidth / 2 - 150, kHeight / 2 - 150, kWidth / 2 + 150, kHeight / 2 + 150, Fire), 400)
        << "no fire over the dustbin in the middle of the view";
}

// The dog burns in the cage the meat lured it into.
TEST_F(HouseShotTest, HouseFoursCageWithTheDogBurning) {
    nlohmann::json script = PlayThrough("house4.json");
    HoldTheTapBringing(script, LogShows("just check in"), 70);
    const fs::path cage = shots / "house4_cage.png";
    ASSERT_EQ(ShootHouse(data.path(), support::HouseRecord(4), script, {{71, cage}}), 0);
    Picture picture = Load(cage);
    ASSERT_TRUE(picture.rgb) << "no PNG at " << cage;
    // The fire's orange light on the cage in the middle of the view.
    auto litByFire = [](const unsigned char* p) { return (p[0] + p[1] + p[2]) / 3 > 90 && p[0] > p[2] + 80; };
    const int x = kWidth / 2, y = kHeight / 2, half = 100;
    EXPECT_GT(Count(picture, x - half, y - half, x + half, y + half, litByFire), half * half)
        << "the cage is not lit by the fire";
}

// The purification bar filling while the body lies in the coffin, then the
// final panel, with its way on, once the house's lock opens.
TEST_F(HouseShotTest, HouseFivesPurificationBarAndTheFinalPanel) {
    nlohmann::json script = PlayThrough("house5.json");
    HoldTheTapBringing(
        script, {{"expect", {{"path", "/Canvas/MessagePopup"}, {"text", "Wait for the body to be purified"}}}}, 60);
    HoldTheTapBringing(script, ShowsActive("/Canvas/FinalComplete"), 100);
    HoldTheTapBringing(script, ShowsActive("/Canvas/LoadingPanel"), 101);
    const fs::path purifying = shots / "house5_purification_bar.png", final = shots / "final_panel.png";
    ASSERT_EQ(ShootHouse(data.path(), support::HouseRecord(5), script, {{65, purifying}, {100.5, final}}), 0);
    Picture atBar = Load(purifying), atFinal = Load(final);
    ASSERT_TRUE(atBar.rgb && atFinal.rgb) << "no PNGs in " << shots;

    // Half way through the purification the bar is filled about half way.
    auto bar = Drawn("/Canvas/PurifyBarFrame/PurifyBar");
    ASSERT_TRUE(bar);
    const int barY = int((bar->min.y + bar->max.y) / 2);
    auto barX = [&](float t) { return int(bar->min.x + bar->size().x * t); };
    EXPECT_GT(atBar.Brightness(barX(0.3f), barY), 180) << "the filled part";
    EXPECT_LT(atBar.Brightness(barX(0.7f), barY), 100) << "the part still to fill";
    EXPECT_LT(atBar.Brightness(barX(0.5f), int(bar->max.y) + 30), 150) << "nothing drawn above the bar";

    auto title = Drawn("/Canvas/FinalComplete/Title"), menu = Drawn("/Canvas/FinalComplete/MainMenu");
    auto onwards = Drawn("/Canvas/FinalComplete/NextHouse");
    ASSERT_TRUE(title && menu && onwards);
    EXPECT_GT(CaptionPixels(atFinal, *title), 100) << "the final panel's caption";
    EXPECT_GT(CaptionPixels(atFinal, *menu), 50) << "the main menu button's caption";
    EXPECT_GT(CaptionPixels(atFinal, *onwards), 50) << "the way on to the next house";
    EXPECT_LT(atFinal.Brightness(int(menu->min.x) + 6, int(menu->min.y) + 6), 80) << "the button's dark face";
}

// The second house's clock runs out a few seconds in: the enemies come round
// the player, whose view turns to the nearest of them, then the panel offering more time.
TEST_F(HouseShotTest, EnemiesAfterTheHouseTimeRunsOutThenTheBeforeLevelFailedPanel) {
    SaveData record = support::HouseRecord(2);
    record.HouseTime[1] = 3;
    const nlohmann::json script = nlohmann::json::parse(R"([
        {"at": 0.5, "tap": "/CutScene/Skip"},
        {"at": 4, "expect": {"log": "Enemies are Spawning"}},
        {"at": 9.9, "wait": 0},
        {"at": 16, "expect": {"path": "/Canvas/BeforeLevelFailed", "active": true}}])");
    const fs::path enemies = shots / "time_out_enemies.png", failed = shots / "before_level_failed.png";
    ASSERT_EQ(ShootHouse(data.path(), record, script, {{10, enemies}, {16.5, failed}}), 0);
    Picture atEnemies = Load(enemies), atFailed = Load(failed);
    ASSERT_TRUE(atEnemies.rgb && atFailed.rgb) << "no PNGs in " << shots;

    // An enemy's glowing red eyes in the view, over the blood on the screen.
    EXPECT_GT(Count(atEnemies, 0, 0, kWidth, kHeight, EyeRed), 40) << "no enemy's eyes in view";
    const unsigned char* corner = atEnemies.At(kWidth - 40, kHeight / 2);
    EXPECT_GT(corner[0], corner[1] + 20) << "no blood over the screen";

    for (const char* path : {"/Canvas/BeforeLevelFailed/Title", "/Canvas/BeforeLevelFailed/ExtraTime",
                             "/Canvas/BeforeLevelFailed/GiveUp"}) {
        auto rect = Drawn(path);
        ASSERT_TRUE(rect) << path;
        EXPECT_GT(CaptionPixels(atFailed, *rect), 50) << path << " has no caption";
    }
    for (const char* button : {"/Canvas/BeforeLevelFailed/ExtraTime", "/Canvas/BeforeLevelFailed/GiveUp"}) {
        auto rect = Drawn(button);
        const unsigned char* face = atFailed.At(int(rect->min.x) + 6, int(rect->min.y) + 6);
        EXPECT_GT(face[0], 30) << button << "'s grey face";
        EXPECT_LT(face[0], 90) << button << "'s grey face";
        EXPECT_LT(atFailed.Brightness(int(rect->min.x) - 10, int(rect->min.y) + 6), 30) << "beside " << button;
    }
}

// House 1 won: the house-complete panel's figures stand over Continue, each
// drawn (their texts are checked headless).
TEST_F(HouseShotTest, TheHouseCompletePanelShowsTheHousesCoinsTimeLeftAndClues) {
    nlohmann::json script = PlayThrough("house1.json");
    HoldTheTapBringing(script, ShowsActive("/Canvas/LoadingPanel"), 60);
    Picture picture = ShootOnce(data.path(), support::HouseRecord(1), script, 59.5, shots / "house_complete_panel.png");
    ASSERT_TRUE(picture.rgb);
    auto next = Drawn("/Canvas/HouseCompletePanel/Continue");
    ASSERT_TRUE(next);
    EXPECT_GT(CaptionPixels(picture, *next), 50) << "Continue's caption";
    for (const char* figure : {"/Canvas/HouseCompletePanel/Coins", "/Canvas/HouseCompletePanel/TimeLeft",
                               "/Canvas/HouseCompletePanel/Clues"}) {
        auto rect = Drawn(figure);
        ASSERT_TRUE(rect) << figure;
        EXPECT_GT(CaptionPixels(picture, *rect), 60) << figure << " is not drawn";
        EXPECT_GE(rect->min.y, next->max.y) << figure << " is not above Continue";
    }
}

// The house given up: the reason stays readable above the failed panel's buttons.
TEST_F(HouseShotTest, TheFailedPanelShowsTheReasonAboveRetryAndMainMenu) {
    SaveData record = support::HouseRecord(2);
    record.HouseTime[1] = 3;
    Picture picture =
        ShootOnce(data.path(), record, PlayThrough("lost_give_up.json"), 19, shots / "level_failed_panel.png");
    ASSERT_TRUE(picture.rgb);
    auto reason = Drawn("/Canvas/ReasonObject/GameOverText");
    ASSERT_TRUE(reason);
    EXPECT_GT(CaptionPixels(picture, *reason), 150) << "the reason line";
    for (const char* button : {"/Canvas/LevelFailed/Retry", "/Canvas/LevelFailed/MainMenu"}) {
        auto rect = Drawn(button);
        ASSERT_TRUE(rect) << button;
        EXPECT_GT(CaptionPixels(picture, *rect), 50) << button << "'s caption";
        EXPECT_LE(rect->max.y, reason->min.y) << button << " is not below the reason";
    }
}

// The cemetery's end: after its closing film the final panel with the
// ending's words and the way to the credits, then the credits roll.
TEST_F(HouseShotTest, TheCemeterysFinalPanelLeadsToTheCreditsRoll) {
    nlohmann::json script = PlayThrough("house7.json");
    HoldTheTapBringing(script, ShowsActive("/Canvas/CreditsRoll"), 150);
    const fs::path final = shots / "ending_final_panel.png", roll = shots / "credits_roll.png";
    ASSERT_EQ(ShootHouse(data.path(), support::HouseRecord(7), script, {{149.5, final}, {150.5, roll}}), 0);
    Picture atFinal = Load(final), atRoll = Load(roll);
    ASSERT_TRUE(atFinal.rgb && atRoll.rgb) << "no PNGs in " << shots;
    for (const char* path :
         {"/Canvas/FinalComplete/Title", "/Canvas/FinalComplete/Credits", "/Canvas/FinalComplete/MainMenu"}) {
        auto rect = Drawn(path);
        ASSERT_TRUE(rect) << path;
        EXPECT_GT(CaptionPixels(atFinal, *rect), 50) << path << " is not drawn";
    }
    for (const char* path : {"/Canvas/CreditsRoll/Title", "/Canvas/CreditsRoll/Text", "/Canvas/CreditsRoll/MainMenu"}) {
        auto rect = Drawn(path);
        ASSERT_TRUE(rect) << path;
        EXPECT_GT(CaptionPixels(atRoll, *rect), 50) << path << " is not drawn";
    }
}

// Rows of the rectangle holding light pixels: how tall its text is drawn.
int TextRows(const Picture& picture, const engine::ScreenRect& rect) {
    int rows = 0;
    for (int y = int(rect.min.y); y < int(rect.max.y); ++y)
        rows += Count(picture, int(rect.min.x), y, int(rect.max.x), y + 1,
                      [](const unsigned char* p) { return (p[0] + p[1] + p[2]) / 3 > 160; }) > 0;
    return rows;
}

// The second house is timed: its three clocks stand in one panel in the top
// left, each under its caption, the house countdown (the first to run out) largest.
TEST_F(HouseShotTest, TheClockPanelOfATimedHouseCaptionsEachClockAndDrawsTheFirstToRunOutLargest) {
    const auto script = nlohmann::json::parse(R"([{"at": 0.5, "tap": "/CutScene/Skip"}, {"wait": 2}])");
    Picture picture = ShootOnce(data.path(), support::HouseRecord(2), script, 2.4, shots / "clock_panel.png");
    ASSERT_TRUE(picture.rgb);

    // Laid out as the panel lays them out once the house runs.
    CutScenManager::CutSceneShowed = true;
    ASSERT_TRUE(OpenFile("GamePlay"));
    Frames(2);
    auto drawn = [&](const char* path) { return engine::LayoutRect(*Object(path), {kWidth, kHeight}); };
    std::vector<int> heights;
    for (const char* path : {"/Canvas/Hud/LimitCaption", "/Canvas/Timer/Timer_txt", "/Canvas/Hud/HouseCaption",
                             "/Canvas/Hud/HouseTime", "/Canvas/Hud/GameCaption", "/Canvas/Hud/GameTime"}) {
        auto rect = drawn(path);
        ASSERT_TRUE(rect) << path;
        EXPECT_GT(CaptionPixels(picture, *rect), 40) << path << " is not drawn";
        heights.push_back(TextRows(picture, *rect));
    }
    EXPECT_GT(heights[3], heights[1] + 2) << "the house countdown, first to run out, is not the largest";
    EXPECT_GT(heights[3], heights[5] + 2) << "the house countdown, first to run out, is not the largest";
    // The panel's backdrop darkens the view behind the clocks.
    auto panel = drawn("/Canvas/Hud/Clocks");
    ASSERT_TRUE(panel);
    EXPECT_LT(picture.Brightness(int(panel->max.x) - 4, int(panel->min.y) + 4), 60);
}

// A HUD that stands still a frame is laid over from a texture after: the
// same picture as drawn anew, and a clock that ticks shows its new time.
TEST_F(HouseShotTest, TheHudKeptStillLooksAsDrawnAnewAndShowsTheClockTicking) {
    const auto script = nlohmann::json::parse(R"([{"at": 0.5, "tap": "/CutScene/Skip"}, {"wait": 4}])");
    // A screenshot run draws only its shots' moments: the first of each
    // three is drawn anew, the second into the texture, the third from it.
    constexpr double kFrame = 1.0 / 60.0;
    std::vector<Shot> taken;
    for (double at : {2.4, 3.6})
        for (int frame = 0; frame < 3; ++frame)
            taken.push_back({at + frame * kFrame, shots / ("kept_hud_" + std::to_string(taken.size()) + ".png")});
    ASSERT_EQ(ShootHouse(data.path(), support::HouseRecord(2), script, taken), 0);
    std::vector<Picture> pictures;
    for (const Shot& shot : taken) {
        pictures.push_back(Load(shot.file));
        ASSERT_TRUE(pictures.back().rgb) << "no PNG at " << shot.file;
    }

    CutScenManager::CutSceneShowed = true;
    ASSERT_TRUE(OpenFile("GamePlay"));
    Frames(2);
    auto differs = [&](const Picture& a, const Picture& b, const char* path) {
        auto rect = engine::LayoutRect(*Object(path), {kWidth, kHeight});
        EXPECT_TRUE(rect) << path;
        if (!rect) return 0.0;
        return desktop_test::MeanDifference(a, b, int(rect->min.x), int(rect->max.x), int(rect->min.y),
                                            int(rect->max.y));
    };
    for (const char* path : {"/Canvas/Hud/Clocks", "/Canvas/Hud/HouseCaption", "/Canvas/Hud/PauseButton"}) {
        EXPECT_LT(differs(pictures[0], pictures[2], path), 1.0) << path << ": kept, it looks otherwise than drawn anew";
        EXPECT_LT(differs(pictures[3], pictures[5], path), 1.0) << path << ": kept, it looks otherwise than drawn anew";
    }
    EXPECT_GT(differs(pictures[2], pictures[5], "/Canvas/Hud/HouseTime"), 0.5)
        << "the kept house countdown did not tick";
}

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
    // Between the tutorial band and the door, off the band's words.
    EXPECT_GT(picture.Brightness(640, 500), 3 * picture.Brightness(30, 300) + 20)
        << "the torch does not light the wall";
}

// A view drawn at half size is stretched over the whole window the right
// way up: the same sight as at full size, only softer.
TEST_F(ScreenshotTest, TheEntranceDrawnAtHalfScaleShowsWhatFullScaleShows) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
    fs::path steps = data.path() / "steps.json";
    std::ofstream(steps) << R"([{"at": 0.5, "tap": "/CutScene/Skip"}, {"wait": 1}])";
    std::string content = fs::absolute(engine::Application::contentPath()).string();
    auto shoot = [&](const std::string& scale) {
        fs::path shot = data.path() / ("entrance" + scale + ".png");
        EXPECT_EQ(RunInWindow({"--content-dir", content, "--data-dir", data.path().string(), "--scene", "GamePlay",
                               "--seconds", "2", "--input", steps.string(), "--render-scale", scale, "--screenshot",
                               shot.string()}),
                  0);
        return desktop_test::LoadPicture(shot);
    };
    Picture full = shoot("1"), half = shoot("0.5");
    ASSERT_TRUE(full.rgb && half.rgb);
    ASSERT_EQ(half.width, full.width);
    ASSERT_EQ(half.height, full.height);
    const double same = desktop_test::MeanDifference(full, half, 0, kWidth, 0, kHeight),
                 turned = desktop_test::MeanDifference(full, half, 0, kWidth, 0, kHeight, true);
    EXPECT_LT(same, 6.0) << "the half-size view does not show the full-size one";
    EXPECT_LT(same * 3, turned) << "the half-size view is not the right way up";
}
}  // namespace

namespace {
// The cemetery at night among its headstones: her grave under the torch,
// earth and grass round it, the sky dark above.
TEST_F(HouseShotTest, TheCemeterysGraveLiesUnderTheTorchAndTheNightSky) {
    const nlohmann::json script = nlohmann::json::parse(R"([
        {"at": 0.5, "tap": "/CutScene/Skip"},
        {"walkTo": "/Level7/Graveyard/Headstone8"},
        {"lookAt": "/Level7/Graveyard/HerHeadstone"},
        {"expect": {"path": "/Level7/Graveyard/HerHeadstone", "inView": true}},
        {"at": 12, "wait": 1}])");
    const fs::path cemetery = shots / "cemetery.png";
    ASSERT_EQ(ShootHouse(data.path(), support::HouseRecord(7), script, {{12.5, cemetery}}), 0);
    Picture picture = Load(cemetery);
    ASSERT_TRUE(picture.rgb) << "no PNG at " << cemetery;
    EXPECT_GT(Grain(picture, 560, 720, 260, 340), 2.0) << "the ground round the grave is flat";
    EXPECT_GT(picture.Brightness(kWidth / 2, kHeight / 2), 3 * picture.Brightness(kWidth / 2, kHeight - 140) + 20)
        << "the torch does not light the grave, or the sky is not dark";
}
}  // namespace

namespace {
// White words on a white wall, as a message over the fridge or the bathroom
// tiles: the outline round the letters keeps them readable.
TEST_F(ScreenshotTest, WhiteTextOverAWhiteQuadIsOutlinedInDark) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
    const fs::path content = data.path() / "content", shot = data.path() / "outlined.png";
    fs::create_directories(content / "scenes");
    auto rect = [](glm::vec2 at, glm::vec2 size) {
        return nlohmann::json{{"type", "RectTransform"},
                              {"fields",
                               {{"anchorMin", {0.5, 0.5}},
                                {"anchorMax", {0.5, 0.5}},
                                {"pivot", {0.5, 0.5}},
                                {"anchoredPosition", {at.x, at.y}},
                                {"sizeDelta", {size.x, size.y}}}}};
    };
    nlohmann::json wall{
        {"name", "Wall"},
        {"components", {rect({0, 0}, {1400, 500}), {{"type", "Image"}, {"fields", {{"color", {1, 1, 1, 1}}}}}}}};
    nlohmann::json message{
        {"name", "Message"},
        {"components",
         {rect({0, 0}, {1200, 200}), {{"type", "Text"}, {"fields", {{"text", "Clue Picked"}, {"fontSize", 90}}}}}}};
    nlohmann::json scene{
        {"objects", {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", {wall, message}}}}}};
    std::ofstream(content / "scenes" / "Outlined.json") << scene.dump();
    ASSERT_EQ(RunInWindow({"--content-dir", content.string(), "--data-dir", data.path().string(), "--scene", "Outlined",
                           "--seconds", "0.5", "--screenshot", shot.string()}),
              0);
    Picture picture = Load(shot);
    ASSERT_TRUE(picture.rgb) << "no PNG at " << shot;

    // Across the words: the white wall and letters, and dark rims between them.
    int dark = 0, light = 0;
    for (int y = kHeight / 2 - 30; y < kHeight / 2 + 30; ++y)
        for (int x = kWidth / 2 - 300; x < kWidth / 2 + 300; ++x) {
            dark += picture.Brightness(x, y) < 80;
            light += picture.Brightness(x, y) > 220;
        }
    EXPECT_GT(dark, 500) << "the letters have no dark outline against the white";
    EXPECT_GT(light, 5000) << "the white wall is not drawn behind them";
    // Away from the words the wall is plain white.
    EXPECT_GT(picture.Brightness(kWidth / 2 - 400, kHeight / 2 + 130), 220);
}
}  // namespace

namespace {
// The share of pixels whose colour differs by more than a shade between two
// pictures of one size.
double ShareDiffering(const Picture& a, const Picture& b) {
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned char *p = a.At(x, y), *q = b.At(x, y);
            int most = std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
            differing += most > 24;
        }
    return double(differing) / double(a.width * a.height);
}

// Drawing only the areas the view reaches through portals leaves out
// nothing the player would see: the way into house 1, its kitchen looking
// out through the doorway, and the cemetery look as they do with
// everything the view frustum holds drawn.
TEST_F(HouseShotTest, TheAreasAViewReachesDrawWhatEverythingDraws) {
    struct View {
        const char* name;
        int house;
        const char* script;
        double at;
    } views[] = {
        {"entrance", 1, R"([{"at": 0.5, "tap": "/CutScene/Skip"}, {"at": 2, "wait": 1}])", 2.5},
        {"kitchen", 1, R"([
            {"at": 0.5, "tap": "/CutScene/Skip"}, {"at": 1, "tap": "/Level1/TutorialCanvas/Step1/Done"}, {"wait": 3.2},
            {"tap": "/Level1/TutorialCanvas/Step2/Done"}, {"wait": 3.2},
            {"tap": "/Level1/TutorialCanvas/Step3/Done"}, {"wait": 3.2},
            {"walkTo": "/Level1/Kitchen/Sink"}, {"lookAt": "/Level1/Portals/KitchenDoorway"},
            {"at": 30, "wait": 1}])",
         30.5},
        {"cemetery", 7, R"([{"at": 0.5, "tap": "/CutScene/Skip"}, {"walkTo": "/Level7/Graveyard/Headstone8"},
            {"lookAt": "/Level7/Graveyard/HerHeadstone"}, {"at": 12, "wait": 1}])",
         12.5},
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        const fs::path culled = shots / (std::string("areas_") + view.name + ".png");
        const fs::path everything = data.path() / (std::string("everything_") + view.name + ".png");
        const auto script = nlohmann::json::parse(view.script);
        ASSERT_EQ(ShootHouse(data.path(), support::HouseRecord(view.house), script, {{view.at, culled}}), 0);
        ASSERT_EQ(
            ShootHouse(data.path(), support::HouseRecord(view.house), script, {{view.at, everything}}, {"--no-areas"}),
            0);
        Picture a = Load(culled), b = Load(everything);
        ASSERT_TRUE(a.rgb && b.rgb);
        ASSERT_EQ(a.width, b.width);
        EXPECT_LT(ShareDiffering(a, b), 0.002) << "compare " << culled << " with " << everything;
    }
}

// A drawer that rested in its room's merged batch and slides open is drawn
// where it now is, not also where it was: the same as with every renderer
// drawn on its own, before it is merged, in its batch, just after it stopped
// and once it rests in its batch again.
TEST_F(HouseShotTest, ADrawerSlidOutOfItsBatchIsDrawnWhereItNowIs) {
    const auto script = nlohmann::json::parse(R"([
        {"at": 0.5, "tap": "/CutScene/Skip"}, {"at": 1, "tap": "/Level1/TutorialCanvas/Step1/Done"}, {"wait": 3.2},
        {"tap": "/Level1/TutorialCanvas/Step2/Done"}, {"wait": 3.2},
        {"tap": "/Level1/TutorialCanvas/Step3/Done"}, {"wait": 3.2},
        {"walkTo": "/Level1/Bedroom/Chest/Drawer3"}, {"lookAt": "/Level1/Bedroom/Chest/Drawer3"},
        {"at": 40, "tap": "/Canvas/Hud/ActionButton"}, {"at": 43, "wait": 1}])");
    const struct {
        const char* name;
        double at;
    } moments[] = {{"seen", 38.0}, {"merged", 39.5}, {"slid", 41.0}, {"rested", 43.5}};
    std::vector<Shot> merged, apart;
    for (const auto& moment : moments) {
        merged.push_back({moment.at, shots / (std::string("drawer_") + moment.name + ".png")});
        apart.push_back({moment.at, data.path() / (std::string("apart_") + moment.name + ".png")});
    }
    ASSERT_EQ(ShootHouse(data.path(), support::HouseRecord(1), script, merged), 0);
    ASSERT_EQ(ShootHouse(data.path(), support::HouseRecord(1), script, apart, {"--no-batches"}), 0);
    for (std::size_t i = 0; i < merged.size(); ++i) {
        SCOPED_TRACE(moments[i].name);
        Picture a = Load(merged[i].file), b = Load(apart[i].file);
        ASSERT_TRUE(a.rgb && b.rgb);
        ASSERT_EQ(a.width, b.width);
        EXPECT_LT(ShareDiffering(a, b), 0.002) << "compare " << merged[i].file << " with " << apart[i].file;
    }
}
}  // namespace

namespace {
using desktop_test::Detail;

// Wood in the lit middle of the view: warm, red over blue.
int Wood(const Picture& picture) {
    return Count(picture, kWidth / 2 - 300, kHeight / 2 - 200, kWidth / 2 + 300, kHeight / 2 + 150,
                 [](const unsigned char* p) { return p[0] > 90 && p[0] > p[2] + 50; });
}

// The bed and the kitchen's table, chairs and stove, each walked up to and in view.
TEST_F(HouseShotTest, HouseOnesBedroomAndKitchenShowTheirFurnitureModels) {
    auto script = nlohmann::json::parse(std::ifstream(fs::path(HF_DESKTOP_SCRIPTS) / "house1_rooms.json"));
    const fs::path bedroom = shots / "house1_bedroom.png", kitchen = shots / "house1_kitchen.png";
    ASSERT_EQ(ShootHouse(data.path(), support::HouseRecord(1), script, {{45.5, bedroom}, {80.5, kitchen}}), 0)
        << "a room's piece was not walked to or not in view";
    // The same rooms furnished with boxes measured 9,500 and 23,000 sharp steps and 41,000 and
    // 35,000 wood pixels; with the models 28,000, 42,000, 58,000 and 54,000.
    struct Room {
        fs::path file;
        int detail;
    };
    for (const Room& room : {Room{bedroom, 19000}, Room{kitchen, 33000}}) {
        Picture picture = Load(room.file);
        ASSERT_TRUE(picture.rgb) << "no PNG at " << room.file;
        EXPECT_GT(Detail(picture), room.detail) << room.file.filename() << ": plain boxes, not models";
        EXPECT_GT(Wood(picture), 47000) << room.file.filename() << ": no wooden furniture in view";
    }
}
}  // namespace

namespace {
// An imported model is drawn where its renderer stands; one the manifest
// lacks is a box, with one error line for all the frames that draw it.
TEST_F(ScreenshotTest, AModelIsDrawnAndOneMissingFromTheManifestIsABoxWithOneErrorLine) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window cannot be drawn here";
    using nlohmann::json;
    auto model = [](const char* name, const char* key, double x) {
        return json{{"name", name},
                    {"position", {x, 0.6, 3}},
                    {"components", {{{"type", "MeshRenderer"}, {"fields", {{"model", key}, {"size", {1, 1, 1}}}}}}}};
    };
    json scene = {{"objects",
                   {{{"name", "Camera"},
                     {"position", {0, 1, 0}},
                     {"components", {{{"type", "Camera"}, {"fields", {{"torch", {{"enabled", false}}}}}}}}},
                    {{"name", "Lamp"},
                     {"position", {0, 2.2, 1.5}},
                     {"components", {{{"type", "Light"}, {"fields", {{"intensity", 2.5}, {"range", 8}}}}}}},
                    model("Crate", "crate", -0.8),
                    model("Nothing", "no_such_model", 0.8)}}};
    const fs::path content = data.path() / "content", shot = data.path() / "models.png", log = data.path() / "log.txt";
    fs::create_directories(content / "scenes");
    fs::create_directory_symlink(fs::absolute(engine::Application::contentPath()) / "models", content / "models");
    std::ofstream(content / "scenes" / "Models.json") << scene.dump();
    ASSERT_EQ(RunInWindow({"--content-dir", content.string(), "--data-dir", data.path().string(), "--scene", "Models",
                           "--seconds", "1", "--render-scale", "1", "--screenshot", shot.string()},
                          log),
              0);
    Picture picture = Load(shot);
    ASSERT_TRUE(picture.rgb) << "no PNG at " << shot;
    // The crate's dark wood on the left; the white box the missing model gives on the right.
    auto count = [&](int x0, int x1, auto counts) {
        return Count(picture, x0, kHeight / 2 - 150, x1, kHeight / 2 + 150, counts);
    };
    EXPECT_GT(
        count(kWidth / 2 - 300, kWidth / 2 - 60, [](const unsigned char* p) { return p[0] > 25 && p[0] > p[2] + 12; }),
        1500)
        << "no wooden crate";
    EXPECT_GT(count(kWidth / 2 + 60, kWidth / 2 + 340, [](const unsigned char* p) { return p[0] > 150; }), 30000)
        << "no box for the missing model";
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t said = 0;
    for (std::size_t at = 0;
         (at = text.find("Model \"no_such_model\" part 0 is not in the manifest", at)) != std::string::npos; ++at)
        ++said;
    EXPECT_EQ(said, 1u) << text;
    EXPECT_EQ(text.find("Model \"crate\""), std::string::npos) << text;
}
}  // namespace
