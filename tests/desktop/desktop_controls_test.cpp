/*
 * Drives the game's menu with made-up SDL events, to test mouse, gamepad, pointer hold and the
 * settings panel from the event up to the saved value. Events go to the SDL input object, which
 * passes them to the engine's input; a frame then lets the scene react, and tests look at objects,
 * settings or input state. Settings and preferences are shared state, so they are reloaded before
 * each test and wherever a test wants what a new run would see.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/desktop/sdl_input.h"
#include "engine/audio/audio_system.h"
#include "engine/core/preferences.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/settings.h"
#include "tests/desktop/sdl_events.h"
#include "tests/support/engine_fixture.h"

namespace {

// Given as both pairs of sizes to the viewport, so that mouse and layout coordinates use the same
// scale.
constexpr int kWidth = 1920, kHeight = 1080;

using testing_support::Mouse;
using testing_support::PadAdded;
using testing_support::PadAxis;
using testing_support::PadButton;
using testing_support::PadRemoved;

class DesktopControlsTest : public testing_support::EngineTest {
protected:
    // The settings are global and could still hold the values of an earlier test.
    void SetUp() override { GameSettings::Reload(); }
    void OpenMenu() {
        ASSERT_TRUE(OpenFile("MainMenu"));
        input.SetViewport(kWidth, kHeight, kWidth, kHeight);
        Seconds(3.0f);  // the loading cover goes
    }
    void Send(const SDL_Event& e) { input.Handle(e); }
    // The frame runs before BeginFrame, so tests read per-frame input such as presses and look
    // movement after this call. One more call brings the look movement back to zero.
    void NextFrame() {
        Frames(1);
        input.BeginFrame();
    }
    // A mouse click in the middle of where the object is drawn.
    void TapOn(const std::string& path) {
        auto* object = Object(path);
        ASSERT_NE(object, nullptr) << path;
        auto rect = engine::LayoutRect(*object, {kWidth, kHeight});
        ASSERT_TRUE(rect) << path;
        glm::vec2 c = (rect->min + rect->max) * 0.5f;
        // Layout counts y upwards and SDL downwards, so a middle at y 300 is clicked at 1080 - 300
        // = 780.
        Send(Mouse(SDL_MOUSEBUTTONDOWN, int(c.x), kHeight - int(c.y)));
        Send(Mouse(SDL_MOUSEBUTTONUP, int(c.x), kHeight - int(c.y)));
        NextFrame();
    }
    // Declared in the derived class, so it is built after the engine it refers to and destroyed
    // before it.
    app::SdlInput input{*engine};
};

TEST_F(DesktopControlsTest, AGamepadWalksAndLooksUntilItIsPulledOut) {
    // An empty scene, so no object of the game can react to the pad.
    OpenJson(nlohmann::json{{"objects", nlohmann::json::array()}});
    Send(PadAdded(0));
    EXPECT_TRUE(engine::Input::gamepadConnected());
    Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767));  // pushed away: forward
    Send(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 1000));  // inside the dead zone
    // Full tilt gives exactly 1 and the small sideways value exactly 0, not a small remainder, so
    // the vectors can be compared without a tolerance. SDL's negative y turns into a positive
    // forward value.
    EXPECT_EQ(engine::Input::moveAxis(), glm::vec2(0, 1));
    EXPECT_EQ(engine::Input::lookAxis(), glm::vec2(1, 0));

    Send(PadButton(SDL_CONTROLLER_BUTTON_B));
    NextFrame();
    EXPECT_TRUE(engine::Input::padPressed(engine::PadButton::East));
    EXPECT_TRUE(engine::Input::backPressed()) << "east is the back key";

    // No further axis event will bring the sticks back to the middle, so removal itself has to
    // clear them or the player would walk on.
    Send(PadRemoved(0));  // mid-walk
    EXPECT_FALSE(engine::Input::gamepadConnected());
    EXPECT_EQ(engine::Input::moveAxis(), glm::vec2(0, 0));
    EXPECT_EQ(engine::Input::lookAxis(), glm::vec2(0, 0));
}

TEST_F(DesktopControlsTest, AClickInTheViewHoldsThePointerAndEscapeLetsGoBeforeItIsBack) {
    OpenMenu();
    input.AllowPointerHold(true);
    TapOn("/Canvas/Main/Play/Caption");  // a button is no click in the view
    EXPECT_FALSE(input.pointerHeld());
    // This spot meets no button, unlike the click before it, so the click takes hold of the
    // pointer.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 1000, 400));
    Send(Mouse(SDL_MOUSEBUTTONUP, 1000, 400));
    EXPECT_TRUE(input.pointerHeld());

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.xrel = 12;
    move.motion.yrel = 5;
    Send(move);
    NextFrame();
    // The sideways value passes unchanged, while y is turned round: 5 down on the screen becomes
    // -5.
    EXPECT_EQ(engine::Input::lookDelta(), glm::vec2(12, -5));
    NextFrame();
    EXPECT_EQ(engine::Input::lookDelta(), glm::vec2(0, 0));

    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    Send(escape);
    EXPECT_FALSE(input.pointerHeld());
    NextFrame();
    // The key was used up by letting go of the pointer. Only an Escape pressed without a hold goes
    // on as back.
    EXPECT_FALSE(engine::Input::backPressed());
}

TEST_F(DesktopControlsTest, SettingsChangedOnThePanelSurviveARestartAndBackClosesIt) {
    OpenMenu();
    TapOn("/Canvas/Main/Settings");
    ASSERT_TRUE(Object("/Canvas/SettingsPanel")->activeSelf());
    TapOn("/Canvas/SettingsPanel/InvertLook");
    TapOn("/Canvas/SettingsPanel/Captions");
    TapOn("/Canvas/SettingsPanel/FullDetail");
    EXPECT_EQ(Object("/Canvas/SettingsPanel/FullDetail/Caption")->GetComponent<engine::Text>()->text,
              "Full detail: off");
    // A slider's left end: no volume, the least render scale.
    auto tapLeftEnd = [&](const std::string& slider) {
        auto rect = engine::LayoutRect(*Object("/Canvas/SettingsPanel/" + slider), {kWidth, kHeight});
        int y = kHeight - int((rect->min.y + rect->max.y) / 2);
        Send(Mouse(SDL_MOUSEBUTTONDOWN, int(rect->min.x) + 1, y));
        Send(Mouse(SDL_MOUSEBUTTONUP, int(rect->min.x) + 1, y));
        NextFrame();
    };
    // Volume goes first on purpose: it shows that changing another setting leaves the render scale
    // marked as measured, until its own slider is used.
    tapLeftEnd("MasterVolume");
    EXPECT_TRUE(GameSettings::Current().invertLook);
    EXPECT_NEAR(engine::AudioSystem::Current().masterVolume(), 0.0f, 0.01f) << "applied at once";
    EXPECT_TRUE(GameSettings::Current().renderScaleMeasured) << "the scale is still the start's to choose";
    tapLeftEnd("RenderScale");
    EXPECT_FALSE(GameSettings::Current().renderScaleMeasured) << "the player's own scale";

    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    Send(escape);
    NextFrame();
    // BeginFrame comes last in NextFrame, so what it hands over is first met by the frame of the
    // next call. The panel therefore gets a second one.
    NextFrame();
    EXPECT_FALSE(Object("/Canvas/SettingsPanel")->activeSelf());
    EXPECT_FALSE(Object("/Canvas/ExitDialogue")->activeSelf()) << "the panel took the back key";

    // The checks below read what was saved, not what the panel left in memory.
    GameSettings::Reload();  // as a new run reads it
    EXPECT_TRUE(GameSettings::Current().invertLook);
    EXPECT_TRUE(GameSettings::Current().captions);
    EXPECT_NEAR(GameSettings::Current().masterVolume, 0.0f, 0.01f);
    EXPECT_FALSE(GameSettings::Current().fullScreen);
    EXPECT_NEAR(GameSettings::Current().renderScale, GameSettings::kMinRenderScale, 0.01f);
    EXPECT_FALSE(GameSettings::Current().renderScaleMeasured);
    EXPECT_FALSE(GameSettings::Current().fullDetail);
    EXPECT_FALSE(GameSettings::Current().detailMeasured) << "the player's own detail";
}

TEST_F(DesktopControlsTest, ADamagedPreferencesFileGivesTheDefaultsWithAnErrorLine) {
    // The text breaks off after a readable invertLook of 1, which is not rescued: the setting
    // comes back as false.
    std::ofstream(engine::PlayerPrefs::FilePath()) << "{\"invertLook\": 1, ";
    GameSettings::Reload();
    EXPECT_FALSE(GameSettings::Current().invertLook);
    EXPECT_EQ(GameSettings::Current().lookSensitivity, 1.0f);
    EXPECT_EQ(LoggedContaining(engine::LogLevel::Error, "Preferences file is damaged"), 1);

    // Preferences keep the number as given. The range is checked when the settings load, which
    // logs an error and uses 1.0.
    engine::PlayerPrefs::SetFloat("renderScale", 7.0f);  // out of range
    GameSettings::Reload();
    EXPECT_EQ(GameSettings::Current().renderScale, 1.0f);
    EXPECT_EQ(LoggedContaining(engine::LogLevel::Error, "Setting renderScale"), 1);
}

TEST_F(DesktopControlsTest, TheDpadWalksTheMenusButtonsInReadingOrderAndSouthPressesOne) {
    OpenMenu();
    Send(PadAdded(0));
    std::vector<std::string> seen;
    // Stops at Exit, or after six presses, enough for Resume and the five other buttons, so a
    // focus that goes round in circles cannot loop forever.
    while (seen.size() < 6 && (seen.empty() || seen.back() != "Exit")) {
        Send(PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
        NextFrame();
        auto* focused = engine->GetSystem<engine::EventSystem>().focused.get();
        ASSERT_NE(focused, nullptr);
        seen.push_back(focused->name);
    }
    // Resume (shown for a game in progress) heads the column; Help stands beside Settings, Credits beside Exit.
    if (!seen.empty() && seen.front() == "Resume") seen.erase(seen.begin());
    EXPECT_EQ(seen, (std::vector<std::string>{"Play", "Help", "Settings", "Credits", "Exit"}));
    // The walk ended on Exit, so this press must open the exit dialogue.
    Send(PadButton(SDL_CONTROLLER_BUTTON_A));
    NextFrame();
    EXPECT_TRUE(Object("/Canvas/ExitDialogue")->activeSelf());
}

}  // namespace
