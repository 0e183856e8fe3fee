/*
 * Tests layout, taps, modal panels, widgets, pointer input and scripted input against a running
 * engine. Widget, ButtonAt and CanvasOf describe a scene in JSON, OpenJson loads it, Clicks
 * attaches a counter to a button, and Tap sends a press and release through Input. Clicks looks up
 * live objects, so it has to follow OpenJson. Counts are read right after a tap, without running a
 * frame, so these tests also require that pointer events are handled at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/automation/input_script.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/probe.h"

namespace {
using engine::LogLevel;
using nlohmann::json;
using testing_support::Probe;

// A 1920x1080 canvas on a screen of the same size, so reference units are pixels.
json Widget(const std::string& name, glm::vec2 at, glm::vec2 size, json components, json children = json::array()) {
    // The rect goes in front of the caller's components, so callers leave it out of their list.
    // Anchors are not set, and the positions used below count from the middle of the parent.
    json rect = {{"type", "RectTransform"},
                 {"fields", {{"anchoredPosition", {at.x, at.y}}, {"sizeDelta", {size.x, size.y}}}}};
    components.insert(components.begin(), rect);
    return {{"name", name}, {"components", components}, {"children", children}};
}
// The fields in extra go to the Button, for example onClick or interactable. At 200 by 100, the
// button takes taps up to 100 to the side of its centre and 50 above or below.
json ButtonAt(const std::string& name, glm::vec2 at, json extra = json::object()) {
    json button = {{"type", "Button"}, {"fields", extra}};
    return Widget(name, at, {200, 100}, {{{"type", "Image"}}, button});
}
// Takes a list of children. Callers with a single child write json::array, because a lone value in
// braces may be copied as it is instead of becoming a list of one. Tests that need more root
// objects push them onto "objects".
json CanvasOf(json children) {
    return {{"objects", {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", children}}}}};
}

class UiTest : public testing_support::EngineTest {
protected:
    engine::Input& input() { return engine->GetSystem<engine::Input>(); }
    // Screen centre is (960, 540); widget positions are offsets from it.
    void Tap(glm::vec2 offset, int pointer = engine::Input::kMouseId) {
        glm::vec2 at = glm::vec2(960, 540) + offset;
        // Press and release happen at the same point with no frame in between, the shortest
        // possible click.
        input().PressPointer(pointer, at);
        input().ReleasePointer(pointer, at);
    }
    // Returns a slot for Count, not a number of clicks. The listener keeps the index and not a
    // pointer, since a later call may grow the vector and move its elements.
    int Clicks(const std::string& path) {
        auto* button = Object(path)->GetComponent<engine::Button>();
        counters_.push_back(0);
        size_t slot = counters_.size() - 1;
        button->onClick.AddListener([this, slot] { ++counters_[slot]; });
        return int(slot);
    }
    int Count(int slot) const { return counters_[size_t(slot)]; }
    std::vector<int> counters_;
};

TEST_F(UiTest, AnchorsPlaceRectsAndTheCanvasScalesThem) {
    json stretched = {
        {"name", "Bar"},
        {"components",
         {{{"type", "RectTransform"},
           {"fields", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}}, {"sizeDelta", {-40, 100}}}}},
          {{"type", "Image"}}}}};
    OpenJson(CanvasOf({stretched, ButtonAt("Centre", {100, -50})}));
    // The anchors span the full width at the top edge, so sizeDelta is added to the parent's
    // width: 1920 - 40 = 1880, centred from 20 to 1900. The pivot at the top hangs the height of
    // 100 down from 1080 to 980; y counts upwards.
    auto bar = engine::LayoutRect(*Object("/Canvas/Bar"), {1920, 1080});
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->min, glm::vec2(20, 980));
    EXPECT_EQ(bar->max, glm::vec2(1900, 1080));
    // Half the reference size in both directions halves everything.
    auto centre = engine::LayoutRect(*Object("/Canvas/Centre"), {960, 540});
    // At scale 0.5 the offset (100, -50) becomes (50, -25) and the size (100, 50). The centre is
    // (530, 245), and half the size less gives (480, 220).
    EXPECT_EQ(centre->min, glm::vec2(480 + 50 - 50, 270 - 25 - 25));
    EXPECT_EQ(centre->size(), glm::vec2(100, 50));
    // An animated local position slides the rectangle.
    Object("/Canvas/Centre")->transform().localPosition = {0, 300, 0};
    // At full scale the centre is (960 + 100, 540 - 50 + 300) = (1060, 790), so the local position
    // adds to the anchored one. Taking off half of 200 by 100 leaves (960, 740).
    EXPECT_EQ(engine::LayoutRect(*Object("/Canvas/Centre"), {1920, 1080})->min, glm::vec2(960, 840 - 50 - 50));
}

TEST_F(UiTest, ATapReachesTheTopMostTakerOnly) {
    json labelled = ButtonAt("Play", {0, 0});
    // The label covers the whole button, so a tap meets the text first and has to be passed on to
    // the button that holds it.
    labelled["children"] =
        json::array({Widget("Label", {0, 0}, {200, 100}, {{{"type", "Text"}, {"fields", {{"text", "Play"}}}}})});
    // Ghost comes after Play among the siblings, so Cover lies over Play at the same spot and
    // would win the tap if its group blocked raycasts.
    json ghost = {{"name", "Ghost"},
                  {"components", {{{"type", "CanvasGroup"}, {"fields", {{"blocksRaycasts", false}}}}}},
                  {"children", {ButtonAt("Cover", {0, 0})}}};
    json greyed = {{"name", "Greyed"},
                   {"components", {{{"type", "CanvasGroup"}, {"fields", {{"interactable", false}}}}}},
                   {"children", {ButtonAt("Inside", {400, 0})}}};
    OpenJson(CanvasOf({labelled, ghost, greyed, ButtonAt("Off", {-400, 0}, {{"interactable", false}}),
                       ButtonAt("Under", {0, 300}), ButtonAt("Over", {0, 300})}));
    // Every button gets a counter, including those that must stay at zero, so a tap that lands on
    // the wrong one shows up.
    int play = Clicks("/Canvas/Play"), cover = Clicks("/Canvas/Ghost/Cover"), inside = Clicks("/Canvas/Greyed/Inside"),
        off = Clicks("/Canvas/Off"), under = Clicks("/Canvas/Under"), over = Clicks("/Canvas/Over");

    Tap({0, 0});        // through the label and the group that lets taps pass
    Tap({400, 0}, 0);   // a finger on a button of a greyed-out group
    Tap({-400, 0}, 1);  // a button switched off
    Tap({0, 300});      // the later sibling lies on top
    Tap({700, 400});    // nothing there

    EXPECT_EQ(Count(play), 1);
    EXPECT_EQ(Count(cover), 0);
    EXPECT_EQ(Count(inside), 0);
    EXPECT_EQ(Count(off), 0);
    EXPECT_EQ(Count(under), 0);
    EXPECT_EQ(Count(over), 1);
    // A greyed-out button still swallows the tap: nothing under it is "free space".
    EXPECT_TRUE(engine->GetSystem<engine::EventSystem>().IsPointerOverWidget({960 + 400, 540}));
    EXPECT_FALSE(engine->GetSystem<engine::EventSystem>().IsPointerOverWidget({960 + 700, 540 + 400}));
}

// The shell tells the screen size at start-up, before any scene has a canvas.
TEST_F(UiTest, TheScreenSizeToldBeforeTheFirstCanvasPlacesItsTaps) {
    input().SetScreenSize({960, 540});
    OpenJson(CanvasOf(json::array({ButtonAt("Play", {400, 0})})));
    int play = Clicks("/Canvas/Play");
    // The canvas shrinks to half, so an offset of 400 lands 200 pixels right of the centre (480,
    // 270), at x = 680. Were the canvas still laid out for 1920 by 1080, the button would sit at x
    // = 1360 and this tap would miss it.
    glm::vec2 at = glm::vec2(480, 270) + glm::vec2(200, 0);
    input().PressPointer(0, at);
    input().ReleasePointer(0, at);
    EXPECT_EQ(Count(play), 1);
    EXPECT_EQ(engine->GetSystem<engine::EventSystem>().screenSize, glm::vec2(960, 540));
}

// A hidden modal panel with one button, and a backdrop over half the screen.
json ModalPanel(const std::string& name, glm::vec2 button) {
    // The backdrop reaches 270 above and below the centre, so a tap 400 above it lies outside the
    // picture while the Modal is still in force.
    json panel = Widget(name, {0, 0}, {1920, 540}, {{{"type", "Image"}}, {{"type", "Modal"}}},
                        json::array({ButtonAt("Ok", button)}));
    panel["active"] = false;
    return panel;
}

// Follows one sequence: no modal, one modal, a second opened over it, then both closed in turn.
// The counters are never reset, so each expected count includes the taps before it.
TEST_F(UiTest, AModalPanelTakesEveryTapUntilItClosesAndHandsThemBack) {
    // The first panel lies below the second among siblings, the band canvas
    // above both, and the hud above them all in the same canvas.
    json scene = CanvasOf({ModalPanel("Exit", {-400, 0}), ModalPanel("Pause", {400, 0}), ButtonAt("Hud", {0, 0})});
    // Band's button sits exactly where Pause's Ok does, so the two counts tell which of them won a
    // tap at (400, 0).
    scene["objects"].push_back({{"name", "Band"},
                                {"components", {{{"type", "Canvas"}, {"fields", {{"sortOrder", 5}}}}}},
                                {"children", {ButtonAt("Ok", {400, 0})}}});
    OpenJson(scene);
    // Counters go on the panels' buttons while the panels are still hidden; the lookup by path
    // finds inactive objects too.
    int hud = Clicks("/Canvas/Hud"), band = Clicks("/Band/Ok"), pause = Clicks("/Canvas/Pause/Ok"),
        exit = Clicks("/Canvas/Exit/Ok");
    auto& events = engine->GetSystem<engine::EventSystem>();
    Tap({400, 0});
    EXPECT_EQ(Count(band), 1) << "no modal open: the band on top takes it";

    Object("/Canvas/Pause")->SetActive(true);
    Tap({0, 0});      // the hud's button, drawn on the same canvas
    Tap({400, 0});    // the panel's own button, under the band's
    Tap({700, 400});  // beyond the panel's backdrop: swallowed
    EXPECT_EQ(Count(hud), 0);
    EXPECT_EQ(Count(band), 1);
    EXPECT_EQ(Count(pause), 1);
    EXPECT_TRUE(events.IsPointerOverWidget({960 + 700, 540 + 400}));
    // The list runs from bottom to top, so its last entry is what the player sees in front. An
    // open modal is drawn above the band despite the band's sortOrder of 5.
    EXPECT_EQ(engine::UiDrawOrder(*engine).back(), Object("/Canvas/Pause/Ok")) << "drawn over every canvas";

    // Opened over it, the earlier sibling comes on top; closing it goes back.
    Object("/Canvas/Exit")->SetActive(true);
    // The modal opened last wins, not the later sibling: Exit stands before Pause in the canvas.
    EXPECT_EQ(engine::TopModal(*engine), Object("/Canvas/Exit"));
    Tap({400, 0});
    Tap({-400, 0});
    // Pause is still open, but its button gets nothing while Exit lies over it.
    EXPECT_EQ(Count(pause), 1);
    EXPECT_EQ(Count(exit), 1);
    Object("/Canvas/Exit")->SetActive(false);
    // Pause was never closed, so it becomes the top modal again without being reopened.
    Tap({400, 0});
    EXPECT_EQ(Count(pause), 2);

    Object("/Canvas/Pause")->SetActive(false);
    EXPECT_EQ(engine::TopModal(*engine), nullptr);
    Tap({0, 0});
    EXPECT_EQ(Count(hud), 1);
    // The same point counted as covered while a modal was open and is free again now.
    EXPECT_FALSE(events.IsPointerOverWidget({960 + 700, 540 + 400}));
}

// Three presses start on A and only the last one may count. The first is released on B, the second
// while A is hidden.
TEST_F(UiTest, AClickNeedsTheReleaseOnTheSameWidgetWhileItIsStillShown) {
    OpenJson(CanvasOf({ButtonAt("A", {0, 0}), ButtonAt("B", {400, 0})}));
    int a = Clicks("/Canvas/A");
    input().PressPointer(0, {960, 540});
    input().ReleasePointer(0, {1360, 540});  // slid off onto B
    input().PressPointer(0, {960, 540});
    Object("/Canvas/A")->SetActive(false);
    input().ReleasePointer(0, {960, 540});
    // Showing A again must not complete the press that was broken off; the one click expected
    // comes from the tap after this.
    Object("/Canvas/A")->SetActive(true);
    Tap({0, 0});
    EXPECT_EQ(Count(a), 1);
}

// Both bindings run on each tap, so two taps give two ticks and two errors. The binding with the
// missing component does not undo the one before it.
TEST_F(UiTest, AuthoredBindingsCallOperationsAndReportBadTargets) {
    json bindings = json::array({{{"target", "/Counter"}, {"component", "Probe"}, {"operation", "Tick"}},
                                 {{"target", "/Counter"}, {"component", "Missing"}, {"operation", "Tick"}}});
    json scene = CanvasOf(json::array({ButtonAt("Go", {0, 0}, {{"onClick", bindings}})}));
    scene["objects"].push_back({{"name", "Counter"}, {"components", {{{"type", "Probe"}}}}});
    OpenJson(scene);
    Tap({0, 0});
    Tap({0, 0});
    EXPECT_EQ(Object("/Counter")->GetComponent<Probe>()->ticks, 2);
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "finds no Missing on \"/Counter\""), 2);
}

TEST_F(UiTest, SliderClampsDragsAndNotifiesOnlyOnChange) {
    OpenJson(CanvasOf(json::array({Widget("Volume", {0, 0}, {1000, 50},
                                          {{{"type", "Image"}}, {{"type", "Slider"}, {"fields", {{"value", 7}}}}})})));
    auto* slider = Object("/Canvas/Volume")->GetComponent<engine::Slider>();
    EXPECT_EQ(slider->value(), 1.0f);  // clamped at load
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // No notice is expected, as the value is already 1.
    slider->SetValue(1.0f);
    slider->SetValue(-3.0f);
    // Not a number brings no notice either: the list below goes straight from 0 to 0.25.
    slider->SetValue(std::nanf(""));
    // The bar is 1000 wide around x = 960, so it runs from 460 to 1460. A press at 710 gives 250 /
    // 1000 = 0.25, and the drag to 1960 is held at 1. Releasing there changes nothing and adds no
    // entry.
    input().PressPointer(0, {460 + 250, 540});  // a quarter along the bar
    input().MovePointer(0, {460 + 1500, 540});  // dragged past its end
    input().ReleasePointer(0, {460 + 1500, 540});
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 1.0f}));
}

TEST_F(UiTest, DropdownOpensPicksAndCloses) {
    json options = {"Easy", "Normal", "Hard", "Nightmare"};
    json caption = Widget("Caption", {0, 0}, {300, 60}, {{{"type", "Text"}}});
    OpenJson(CanvasOf(json::array(
        {Widget("Mode", {0, 0}, {300, 60},
                {{{"type", "Image"}},
                 {{"type", "Dropdown"},
                  {"fields", {{"options", options}, {"value", 9}, {"captionText", "/Canvas/Mode/Caption"}}}}},
                json::array({caption}))})));
    // The error is expected at load. The dropdown then falls back to its last option, index 3,
    // which the caption shows after the first frame.
    EXPECT_TRUE(LoggedContaining(LogLevel::Error, "value 9 is not one of its 4 options"));
    auto* mode = Object("/Canvas/Mode")->GetComponent<engine::Dropdown>();
    Frames(1);
    EXPECT_EQ(Object("/Canvas/Mode/Caption")->GetComponent<engine::Text>()->text, "Nightmare");
    std::vector<int> picked;
    mode->onValueChanged.AddListener([&](int i) { picked.push_back(i); });

    Tap({0, 0});
    EXPECT_TRUE(mode->expanded());
    // Rows are as high as the control, 60, and y counts upwards. Entry 0 is centred at -60 and
    // entry 1 at -120, so this picks "Normal".
    Tap({0, -60 * 2});  // the second entry lies two rows below the control's centre
    EXPECT_FALSE(mode->expanded());
    Tap({0, 0});
    Tap({800, 0});  // elsewhere: closes without a pick
    EXPECT_FALSE(mode->expanded());
    mode->SetValue(1);  // unchanged: no notice
    // Just the pick itself is reported; opening the list, closing it by a tap elsewhere and
    // setting the same value add nothing.
    EXPECT_EQ(picked, std::vector<int>{1});
    EXPECT_EQ(Object("/Canvas/Mode/Caption")->GetComponent<engine::Text>()->text, "Normal");
}

TEST_F(UiTest, ImageFillStaysWithinZeroAndOne) {
    auto* image = scene().CreateObject("Bar")->AddComponent<engine::Image>();
    // Naming std::pair in the first entry fixes the type of the list, so the others can be bare
    // braces. Not a number has to end up as 0, since a plain clamp would let it through.
    for (auto [given, kept] : {std::pair{0.4f, 0.4f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}}) {
        image->setFillAmount(given);
        EXPECT_EQ(image->fillAmount(), kept) << given;
    }
}

TEST_F(UiTest, InputKeepsTouchesInOrderAndTheMouseApart) {
    OpenJson(CanvasOf(json::array()));
    input().PressPointer(0, {10, 10});
    input().PressPointer(1, {20, 20});
    input().PressPointer(engine::Input::kMouseId, {5, 6});
    input().MovePointer(1, {25, 30});
    input().ReleasePointer(0, {10, 10});
    // Finger 0 is gone and the mouse is no touch, so one is left. Finger 1 has moved up to index 0
    // but keeps its fingerId, so an index must not be used to follow a finger.
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(engine::Input::GetTouch(0).position, glm::vec2(25, 30));
    EXPECT_EQ(engine::Input::mousePosition(), glm::vec2(5, 6));
    // An index out of range yields a zero position and an error in the log, not a crash.
    EXPECT_EQ(engine::Input::GetTouch(3).position, glm::vec2(0, 0));
    EXPECT_TRUE(Logged(LogLevel::Error, "Input.GetTouch: index 3 is outside the 1 current touches"));
    input().SetMoveAxis({3, 4});
    // The stick's (3, 4) has length 5 and is cut to 1, so pushing diagonally is no faster than
    // straight.
    EXPECT_FLOAT_EQ(glm::length(engine::Input::moveAxis()), 1.0f);
    input().PressBack();
    Frames(1);
    EXPECT_TRUE(engine::Input::backPressed()) << "seen through the next frame";
    Frames(1);
    EXPECT_FALSE(engine::Input::backPressed());
}

// Steps run strictly in order. "at" counts from the start of the script, "wait" from the moment it
// is reached, and a step with neither follows the one before it at once.
TEST_F(UiTest, AnInputScriptPlaysItsStepsInOrderInGameTime) {
    json bindings = json::array({{{"target", "/Counter"}, {"component", "Probe"}, {"operation", "Tick"}}});
    json scene = CanvasOf(json::array({ButtonAt("Go", {200, 100}, {{"onClick", bindings}})}));
    scene["objects"].push_back({{"name", "Counter"}, {"components", {{{"type", "Probe"}}}}});
    OpenJson(scene);
    auto& script = engine->GetSystem<engine::InputScript>();
    ASSERT_EQ(script.Load(json::parse(R"([
        {"at": 0.5, "tap": "/Canvas/Go"}, {"tap": "/Nowhere\u001b[2J"}, {"at": 1.0, "tap": [1160, 640]},
        {"wait": 1.0}, {"at": 0.2, "tap": "/Canvas/Go"},
        {"stick": [0, 1]}, {"at": 2.5, "back": true}])")),
              "");
    auto ticks = [&] { return Object("/Counter")->GetComponent<Probe>()->ticks; };
    // The running time after each call is 0.4, 0.6, 1.1, 1.9 and 2.2 seconds. The wait starts at
    // about 1.0 and holds step 4 until about 2.0, although its own time was 0.2.
    Seconds(0.4f);
    EXPECT_EQ(ticks(), 0);
    Seconds(0.2f);
    EXPECT_EQ(ticks(), 1);
    EXPECT_TRUE(
        Logged(LogLevel::Error, "Input script: step 1 taps \"/Nowhere\\x1B[2J\", which is not shown on a canvas"));
    Seconds(0.5f);
    EXPECT_EQ(ticks(), 2);
    Seconds(0.8f);
    EXPECT_EQ(ticks(), 2) << "a step's time long past still waits for the wait before it";
    Seconds(0.3f);
    EXPECT_EQ(ticks(), 3);
    EXPECT_EQ(engine::Input::moveAxis(), glm::vec2(0, 1));
    EXPECT_FALSE(script.finished());
    while (!script.finished()) Frames(1);
    EXPECT_FALSE(engine::Input::backPressed()) << "pressed at the end of this frame";
    Frames(1);
    EXPECT_TRUE(engine::Input::backPressed());
    // The tap on the missing object was logged as an error, yet it neither stopped the script nor
    // counts as a failure.
    EXPECT_FALSE(script.failed());

    // The messages are compared in full, so adding a kind of step or a form of "expect" to the
    // script means updating these texts too.
    const std::string kinds =
        R"("tap", "press", "drag", "release", "stick", "back", "walkTo", "lookAt", "wait", "expect" or "quit")";
    const std::string expectUsage =
        R"("expect" needs {"log": TEXT}, {"path": PATH, "text": TEXT}, {"path": PATH, "active": true|false}, )"
        R"({"path": PATH, "exists": false} or {"path": PATH, "inView": true})";
    // Each script has one fault, and Load must return the matching reason. Steps are numbered from
    // 0, so a fault in the second entry reads "step 1".
    for (auto [bad, reason] : std::vector<std::pair<std::string, std::string>>{
             {R"({"at": 1})", "an input script is a list of steps"},
             {R"([{"at": -1, "tap": [1, 2]}])", R"(step 0 "at" needs a time in seconds)"},
             {R"([{"at": 1, "tap": [1]}])", R"(step 0 "tap" needs an object path or a point [x, y])"},
             {R"([{"back": true}, {"at": 2}])", "step 1 needs one of " + kinds},
             {R"([{"back": true}, {"jump": true}])", R"(step 1 has an unknown kind "jump"; a step is one of )" + kinds},
             {R"([{"wait": 1, "back": true}])", R"(step 0 has both "back" and "wait"; a step does one thing)"},
             {R"([{"drag": "/Look"}])", R"(step 0 "drag" needs a point [x, y])"},
             {R"([{"walkTo": 3}])", R"(step 0 "walkTo" needs an object path)"},
             {R"([{"lookAt": ["/Door"]}])", R"(step 0 "lookAt" needs an object path)"},
             {R"([{"wait": "1"}])", R"(step 0 "wait" needs a time in seconds)"},
             {R"([{"expect": {"log": 1}}])", "step 0 " + expectUsage},
             {R"([{"expect": {"path": "/A", "active": "yes"}}])", "step 0 " + expectUsage},
             {R"([{"expect": {"path": "/A", "text": "x", "active": true}}])", "step 0 " + expectUsage},
             {R"([{"expect": {"path": "/A", "exists": true}}])", "step 0 " + expectUsage},
             {R"([{"expect": "/A"}])", "step 0 " + expectUsage}}) {
        // The script played above is finished. Had a refused one replaced it, even in part,
        // finished() would turn false.
        EXPECT_EQ(script.Load(json::parse(bad)), reason);
        EXPECT_TRUE(script.finished()) << "the old script stays";
    }
}

}  // namespace
