/*
 * Feeds hand-made SDL events to app::SdlInput and checks what comes out in engine::Input, the UI
 * buttons, the look area's drag and the on-screen stick. Each test opens a scene with one canvas
 * and then sends events. Clicks and pointer state are read straight after an event, while the look
 * drag is read once a frame has run. Mouse rows count down from the top and touches run from 0 to
 * 1, but the expected positions count up from the bottom in pixels.
 */
#include "app/desktop/sdl_input.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "frontend/touch_look.h"
#include "tests/desktop/sdl_events.h"
#include "tests/support/engine_fixture.h"

namespace {
using nlohmann::json;

// A 1920x1080 window over a 1920x1080 canvas: reference units are pixels
// and window rows count down from the top.
constexpr int kWidth = 1920, kHeight = 1080;

// The tests take the offset from the canvas centre: a button at {400, 0} is pressed at x 960 + 400
// = 1360, row 540.
json ButtonAt(const std::string& name, glm::vec2 offset, json fields = json::object()) {
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"},
               {"fields", {{"anchoredPosition", {offset.x, offset.y}}, {"sizeDelta", {200, 100}}}}},
              {{"type", "Image"}},
              {{"type", "Button"}, {"fields", fields}}}}};
}

// A clear look area from `left` (a fraction of the width) to the right edge.
json LookArea(float left = 0.0f) {
    // With a zero sizeDelta the area is exactly what its anchors span. A `left` of 0.3 starts it
    // at 0.3 * 1920 = 576 pixels.
    return {{"name", "Look"},
            {"components",
             {{{"type", "RectTransform"},
               {"fields", {{"anchorMin", {left, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}},
              {{"type", "Image"}, {"fields", {{"color", {0, 0, 0, 0}}}}},
              {{"type", "FixedTouchField"}}}}};
}

using testing_support::Finger;
using testing_support::Key;
using testing_support::Mouse;

class SdlInputTest : public testing_support::EngineTest {
protected:
    void Open(json canvasChildren) {
        OpenJson({{"objects",
                   {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", canvasChildren}}}}});
        input.SetViewport(kWidth, kHeight, kWidth, kHeight);
        // Events are sent between a BeginFrame and the frame that consumes them, so the first
        // batch needs one here. NextFrame then runs the frame and begins the following one.
        input.BeginFrame();
    }
    int* CountClicks(const std::string& path) {
        // Each counter has its own heap allocation because the listener keeps its address. Ints
        // held directly in the vector would move when a second button's counter is added.
        clicks.push_back(std::make_unique<int>(0));
        int* count = clicks.back().get();
        Object(path)->GetComponent<engine::Button>()->onClick.AddListener([count] { ++*count; });
        return count;
    }
    void Send(const SDL_Event& e) { input.Handle(e); }
    void Click(int x, int y) {
        Send(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
        Send(Mouse(SDL_MOUSEBUTTONUP, x, y));
    }
    void NextFrame() {
        Frames(1);
        input.BeginFrame();
    }
    // The look area's drag over the frame just run.
    glm::vec2 LookDrag() { return Object("/Canvas/Look")->GetComponent<FixedTouchField>()->TouchDist; }

    // Initialised before SetUp and the test body run, so the base fixture has to have made its
    // engine by the end of its constructor.
    app::SdlInput input{*engine};
    std::vector<std::unique_ptr<int>> clicks;
};

TEST_F(SdlInputTest, AMouseDragOnTheLookAreaIsItsDragOverTheFrameWithYUp) {
    Open(json::array({LookArea()}));
    // The drag runs from the press to the last move, however many moves lie between: 1230 - 1200 =
    // 30 across, and row 400 to row 380 is 20 up.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 1200, 400));
    Send(Mouse(SDL_MOUSEMOTION, 1210, 395));
    Send(Mouse(SDL_MOUSEMOTION, 1230, 380));
    EXPECT_TRUE(engine::Input::mouseHeld());
    EXPECT_EQ(engine::Input::mousePosition(), glm::vec2(1230, kHeight - 380));
    NextFrame();
    EXPECT_EQ(LookDrag(), glm::vec2(30, 20));

    NextFrame();  // held still: no drag
    EXPECT_EQ(LookDrag(), glm::vec2(0, 0));
    Send(Mouse(SDL_MOUSEBUTTONUP, 1230, 380));
    Send(Mouse(SDL_MOUSEMOTION, 1300, 300));  // moving without a button only points
    NextFrame();
    EXPECT_EQ(LookDrag(), glm::vec2(0, 0));
    EXPECT_FALSE(engine::Input::mouseHeld());
}

TEST_F(SdlInputTest, ATapOnAButtonFiresItOnceAndDoesNotTurnTheView) {
    Open(json::array({ButtonAt("Play", {0, 0})}));
    int* played = CountClicks("/Canvas/Play");
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 960, 540));
    // The pointer slides 30 pixels across and 10 up before the release, but it is still over the
    // button, so the press counts as a click.
    Send(Mouse(SDL_MOUSEMOTION, 990, 530));
    Send(Mouse(SDL_MOUSEBUTTONUP, 990, 530));
    EXPECT_EQ(*played, 1);

    // A finger tap works the same, in SDL's normalised touch coordinates.
    Send(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    // Half of 1920 by 1080 is 960, 540, the same spot the mouse pressed.
    EXPECT_EQ(engine::Input::touchCount(), 1);
    Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    EXPECT_EQ(*played, 2);
    EXPECT_EQ(engine::Input::touchCount(), 0);
}

TEST_F(SdlInputTest, WidgetsThatCannotTakeATapLeaveItToTheLook) {
    // The flag sits on the parent's group, not on the button, so it has to reach down to the child
    // for the press to pass through.
    json ghost = {{"name", "Ghost"},
                  {"components", {{{"type", "CanvasGroup"}, {"fields", {{"blocksRaycasts", false}}}}}},
                  {"children", {ButtonAt("Behind", {400, 0})}}};
    // The look area fills the canvas and is listed first, so both buttons lie over it and it gets
    // a press only when they let it by.
    Open({LookArea(), ButtonAt("Greyed", {-400, 0}, {{"interactable", false}}), ghost});
    int* greyed = CountClicks("/Canvas/Greyed");
    int* behind = CountClicks("/Canvas/Ghost/Behind");

    Click(960 - 400, 540);
    EXPECT_EQ(*greyed, 0);

    Send(Mouse(SDL_MOUSEBUTTONDOWN, 960 + 400, 540));
    Send(Mouse(SDL_MOUSEMOTION, 960 + 410, 540));
    NextFrame();
    EXPECT_EQ(LookDrag(), glm::vec2(10, 0));  // the press fell through to the look area
    Send(Mouse(SDL_MOUSEBUTTONUP, 960 + 410, 540));
    EXPECT_EQ(*behind, 0);
}

TEST_F(SdlInputTest, KeysSetTheMoveAxisAndEscapeIsTheBackKey) {
    Open(json::array());
    Send(Key(SDL_KEYDOWN, SDLK_w));
    Send(Key(SDL_KEYDOWN, SDLK_RIGHT));
    glm::vec2 axis = engine::Input::moveAxis();
    // W gives (0, 1) and Right gives (1, 0). Their sum is scaled to length 1, so each part is 1 /
    // sqrt(2) = 0.7071 and a diagonal is no faster than a straight walk.
    EXPECT_NEAR(axis.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(axis.y, 0.7071f, 1e-3f);
    Send(Key(SDL_KEYUP, SDLK_w));
    EXPECT_EQ(engine::Input::moveAxis(), glm::vec2(1, 0));

    // Right is still down at this point, so the zero axis below can only come from the loss of
    // focus.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(lost);  // the release would never come
    EXPECT_EQ(engine::Input::moveAxis(), glm::vec2(0, 0));

    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frames(1);
    EXPECT_TRUE(engine::Input::backPressed()) << "seen through the next frame";
    Frames(1);
    EXPECT_FALSE(engine::Input::backPressed());
}

TEST_F(SdlInputTest, AFingerOnTheStickWalksAndALookFingerTurnsAtTheSameTime) {
    // Leaves the left 576 pixels of the screen outside the look area, for the stick's finger.
    Open(json::array({LookArea(0.3f)}));
    glm::vec2 centre = input.stickCentre();
    float r = input.stickRadius();
    auto touchX = [](float px) { return px / kWidth; };
    // The stick's centre is measured from the bottom but SDL's touch rows from the top: 270 pixels
    // up becomes 1 - 270 / 1080 = 0.75.
    auto touchY = [](float pxFromBottom) { return 1.0f - pxFromBottom / kHeight; };

    Send(Finger(SDL_FINGERDOWN, 5, touchX(centre.x), touchY(centre.y)));
    // The finger goes three radii up, and the stick still reads a length of 1 rather than 3.
    Send(Finger(SDL_FINGERMOTION, 5, touchX(centre.x), touchY(centre.y + 3 * r)));  // past the rim
    EXPECT_NEAR(input.stickInput().x, 0.0f, 1e-3f);
    EXPECT_NEAR(input.stickInput().y, 1.0f, 1e-3f);

    Send(Finger(SDL_FINGERDOWN, 9, 0.75f, 0.5f));
    // 50 / 1920 of the width comes back as a 50 pixel drag. The check allows a small error for the
    // trip through fractions.
    Send(Finger(SDL_FINGERMOTION, 9, 0.75f + 50.0f / kWidth, 0.5f));
    NextFrame();
    EXPECT_NEAR(LookDrag().x, 50.0f, 1e-2f);
    EXPECT_EQ(engine::Input::touchCount(), 2);
    // The engine numbers touches itself: SDL's finger 9, the second one down, has id 1 here.
    EXPECT_EQ(engine::Input::GetTouch(1).fingerId, 1);

    Send(Finger(SDL_FINGERUP, 5, touchX(centre.x), touchY(centre.y)));
    EXPECT_EQ(input.stickInput(), glm::vec2(0, 0));
}

TEST_F(SdlInputTest, AnOpenModalPanelLeavesTheStickAndTheLookStill) {
    json panel = {{"name", "Pause"}, {"components", {{{"type", "Modal"}}}}, {"children", {ButtonAt("Resume", {0, 0})}}};
    Open({LookArea(), panel});
    int* resumed = CountClicks("/Canvas/Pause/Resume");
    glm::vec2 centre = input.stickCentre();
    // stickCentre counts up from the bottom, so it is taken from kHeight to get a window row.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, int(centre.x), kHeight - int(centre.y)));
    Send(Mouse(SDL_MOUSEMOTION, int(centre.x), kHeight - int(centre.y + input.stickRadius())));
    Send(Mouse(SDL_MOUSEBUTTONUP, int(centre.x), kHeight - int(centre.y + input.stickRadius())));
    EXPECT_EQ(input.stickInput(), glm::vec2(0, 0));

    // This is the same 50 pixel move that turns the view in the stick test. With the panel open it
    // must give no drag.
    Send(Finger(SDL_FINGERDOWN, 9, 0.75f, 0.5f));
    Send(Finger(SDL_FINGERMOTION, 9, 0.75f + 50.0f / kWidth, 0.5f));
    NextFrame();
    EXPECT_EQ(LookDrag(), glm::vec2(0, 0));
    Send(Finger(SDL_FINGERUP, 9, 0.75f + 50.0f / kWidth, 0.5f));

    // The panel holds back what lies under it, not its own widgets, so Resume at the canvas centre
    // still takes the click.
    Click(960, 540);
    EXPECT_EQ(*resumed, 1);
}

}  // namespace
