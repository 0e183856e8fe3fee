/*
 * Feeds synthetic SDL key and mouse events through SdlInput while InputRecorder runs, checks the
 * JSON steps it writes, then loads them into InputScript and compares two Outcome values.
 * OpenScene builds the same scene for both halves and resets the press count, so neither half
 * leans on the other's state. Recording and replay each begin right after OpenScene, which keeps
 * step times counted from the same moment. The replay must run exactly as many frames as were
 * recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/desktop/sdl_input.h"
#include "engine/automation/input_recorder.h"
#include "engine/automation/input_script.h"
#include "engine/core/files.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_layout.h"
#include "tests/desktop/sdl_events.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/walk_scene.h"

// A session played in the window, recorded, and played again from the
// written script on the headless screen: the player ends where it ended,
// facing the same way, and the button was pressed as often.
namespace {
using nlohmann::json;
constexpr int kWidth = 1280, kHeight = 720;  // the window's; a headless run has 1920 x 1080

json LookAndDoorScene() {
    json scene = testing_support::WalkScene();
    // Anchors from 0 to 1 with no extra size stretch this over the whole canvas, so a drag can
    // start anywhere; the Image has zero alpha and stays unseen.
    json look = {{"name", "Look"},
                 {"components",
                  {{{"type", "RectTransform"},
                    {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}},
                   {{"type", "Image"}, {"fields", {{"color", {0, 0, 0, 0}}}}},
                   {{"type", "FixedTouchField"}}}}};
    json door = {{"name", "Door"},
                 {"components",
                  {{{"type", "RectTransform"},
                    {"fields",
                     {{"anchorMin", {1, 0}},
                      {"anchorMax", {1, 0}},
                      {"anchoredPosition", {-200, 150}},
                      {"sizeDelta", {200, 100}}}}},
                   {{"type", "Image"}},
                   {{"type", "Button"}}}}};
    for (json& object : scene["objects"]) {
        // Assignment replaces whatever children the Canvas had. Door is listed after Look, which
        // covers the same area, and a press on the door has to reach the button.
        if (object["name"] == "Canvas") object["children"] = {look, door};
        if (object["name"] == "Player")
            object["components"].push_back({{"type", "MyScripts"}, {"fields", {{"TouchField", "/Canvas/Look"}}}});
    }
    return scene;
}

using testing_support::Key;
using testing_support::Mouse;

// Plain values, so the first run's result outlives the scene it was read from.
struct Outcome {
    glm::vec3 position;
    glm::vec3 facing;
    int doorPresses;
};

class RecordTest : public testing_support::EngineTest {
protected:
    void OpenScene() {
        OpenJson(LookAndDoorScene());
        presses = 0;
        // The listener belongs to this scene's Button, so it is added again each time the scene is
        // opened.
        Object("/Canvas/Door")->GetComponent<engine::Button>()->onClick.AddListener([this] { ++presses; });
    }
    Outcome Now() {
        // The camera sits under the player, so its forward direction shows both the player's turn
        // and the camera's own tilt.
        engine::GameObject* camera = Object("/Player/Camera");
        return {Object("/Player")->transform().position(), camera->transform().forward(), presses};
    }
    int presses = 0;
};

TEST_F(RecordTest, ASessionRecordedInTheWindowPlaysTheSameHeadless) {
    const auto file = data.path() / "session.json";
    app::SdlInput input{*engine};
    OpenScene();
    input.SetViewport(kWidth, kHeight, kWidth, kHeight);
    engine->GetSystem<engine::InputRecorder>().Start(file);
    // BeginFrame follows each engine frame, so events handled after this returns fall between it
    // and the next engine frame.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            input.BeginFrame();
        }
    };

    // Walk ahead and to the side on the keys, turn the view by a drag, press the door button.
    frames(10);
    input.Handle(Key(SDL_KEYDOWN, SDLK_w));
    frames(40);
    input.Handle(Key(SDL_KEYDOWN, SDLK_d));
    frames(20);
    input.Handle(Key(SDL_KEYUP, SDLK_w));
    input.Handle(Key(SDL_KEYUP, SDLK_d));
    frames(5);
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 300));
    for (int i = 1; i <= 6; ++i) {
        input.Handle(Mouse(SDL_MOUSEMOTION, 500 + 15 * i, 300 - 4 * i));
        input.Handle(Mouse(SDL_MOUSEMOTION, 500 + 30 * i, 300 + 2 * i));  // two moves in a frame
        frames(1);
    }
    // Released where the last move ended: 500 + 30 * 6 = 680 and 300 + 2 * 6 = 312, so the release
    // adds no movement.
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 680, 312));
    frames(3);
    auto door = engine::LayoutRect(*Object("/Canvas/Door"), {kWidth, kHeight});
    ASSERT_TRUE(door);
    glm::vec2 centre = (door->min + door->max) * 0.5f;
    // Layout measures y upwards and SDL downwards, hence the subtraction from the height. No frame
    // runs between press and release, and the release slips 3 pixels; it must still count as one
    // tap.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, int(centre.x), kHeight - int(centre.y)));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, int(centre.x) + 3, kHeight - int(centre.y)));
    frames(30);
    const Outcome played = Now();
    ASSERT_EQ(played.doorPresses, 1);
    ASSERT_GT(played.position.z, -4.0f) << "the walk went nowhere";
    ASSERT_TRUE(engine->GetSystem<engine::InputRecorder>().Write());
    // The sum of the frames() calls above, 114; change it together with them.
    const int length = 10 + 40 + 20 + 5 + 6 + 3 + 30;

    auto text = engine::Files::ReadAll(file);
    ASSERT_TRUE(text);
    json steps = json::parse(*text);
    // Ten frames of 1/60 s give 0.16666..., written cut to four digits, not rounded to 0.1667.
    EXPECT_EQ(steps.front(), json({{"at", 0.1666}, {"stick", {0, 1}}})) << *text;
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [](const json& s) {
        return s.value("tap", "") == "/Canvas/Door";
    })) << *text;
    // The press lands in proportion on the larger screen; the drag keeps its pixels.
    auto press = std::find_if(steps.begin(), steps.end(), [](const json& s) { return s.contains("press"); });
    ASSERT_NE(press, steps.end()) << *text;
    // 500 * 1920 / 1280 = 750; y is flipped first, 720 - 300 = 420, then 420 * 1080 / 720 = 630.
    EXPECT_EQ((*press)["press"], json({750, 630}));
    // Twelve moves were sent, two in each frame, and each frame's pair becomes one drag step.
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [](const json& s) { return s.contains("drag"); }), 6);
    EXPECT_EQ(steps.back().count("tap"), 1u) << "nothing after the door, the view held still";

    // Played again on the headless screen, from a fresh scene.
    input.SetViewport(1920, 1080, 1920, 1080);
    OpenScene();
    ASSERT_EQ(engine->GetSystem<engine::InputScript>().Load(steps), "");
    Frames(length);
    const Outcome replayed = Now();
    EXPECT_TRUE(engine->GetSystem<engine::InputScript>().finished());
    EXPECT_EQ(replayed.doorPresses, 1);
    EXPECT_NEAR(glm::distance(replayed.position, played.position), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(replayed.facing, played.facing), 0.0f, 1e-4f);
    // Without a real turn, the facing comparison above would pass even if drags were lost.
    EXPECT_GT(glm::distance(played.facing, glm::vec3(0, 0, 1)), 0.05f) << "the drag turned the view";
}

}  // namespace
