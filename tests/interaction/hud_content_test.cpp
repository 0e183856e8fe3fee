/*
 * Plays the gameplay scene through its HUD: pointer, key and gamepad presses go into the input
 * system, and the tests read back the drawer's state, the pause menu or the caption. The fixture
 * skips the cutscene, and FaceDrawer then places the active player so that looking at a drawer
 * offers an action. Taps are aimed by the widgets' layout rectangles, so a button that is wired
 * correctly but covered or misplaced still fails. Tests that press the action button need
 * FaceDrawer first, including the frame it runs after turning the camera.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/settings.h"
#include "interaction/interact.h"
#include "interaction/openable_controller.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::GameObject;

// The gameplay scene as the player meets it: past the cutscene, in front of
// a drawer of the first house.
class HudContentTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenFile("GamePlay"));
        Frames(2);
        TapAt(Object("/CutScene/Skip"));
        Frames(2);
    }
    // Goes by which character is active in the scene; null when neither is, which FaceDrawer
    // passes on to its caller as null.
    GameObject* ActivePlayer() {
        for (const char* path : {"/Player1", "/Player2"})
            if (Object(path)->activeInHierarchy()) return Object(path);
        return nullptr;
    }
    // The centre of a widget, and whether a tap there reaches it.
    glm::vec2 Centre(GameObject* widget) {
        // A widget without a rectangle records a failure but does not stop the test, which goes on
        // with the point (0, 0). Otherwise this is the midpoint: corners (100, 20) and (180, 60)
        // give (140, 40).
        auto rect = engine::LayoutRect(*widget, engine->GetSystem<engine::EventSystem>().screenSize);
        EXPECT_TRUE(rect) << widget->path();
        return rect ? (rect->min + rect->max) * 0.5f : glm::vec2(0);
    }
    bool Reachable(GameObject* widget) {
        auto* handler = engine->GetSystem<engine::EventSystem>().Raycast(Centre(widget)).handler;
        // The handler hit must belong to the widget itself; another widget's handler, or none,
        // means that a tap would not arrive.
        return handler && &handler->gameObject() == widget;
    }
    engine::ScreenRect Rect(GameObject* widget) {
        auto rect = engine::LayoutRect(*widget, engine->GetSystem<engine::EventSystem>().screenSize);
        EXPECT_TRUE(rect) << widget->path();
        return rect.value_or(engine::ScreenRect{});
    }
    static bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
        // The comparisons are strict, so rectangles that merely share an edge do not overlap:
        // spans 0 to 10 and 10 to 20 fail on 10 < 10.
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
    // In front of a drawer of the first house's living room, looking at it.
    GameObject* FaceDrawer() {
        GameObject* player = ActivePlayer();
        GameObject* drawer = Object("/Level1/LivingRoom/Chest/Drawer3");
        if (!player || !drawer) return nullptr;
        // Two units along +x from the drawer, hence the turn of -90 degrees below, which faces the
        // player back towards -x.
        const glm::vec3 front = drawer->transform().position() + glm::vec3(2.0f, 0.0f, 0.0f);
        player->transform().SetPosition({front.x, 0.0f, front.z});
        player->transform().SetEulerAngles({0, -90, 0});
        Frames(1);
        // Done after the player has been moved, because the direction depends on where the camera
        // now stands. The frame that follows lets the new view take effect before a test asks what
        // is offered.
        player->GetComponent<Interact>()->cam->transform().LookAt(drawer->transform().position());
        Frames(1);
        return drawer;
    }
    void Key(char key) {
        engine->GetSystem<engine::Input>().PressKey(key);
        Frames(1);
    }
    // Press and release at one point make a click. No frame is run here: the drawer test reads the
    // result straight after the tap.
    void TapAt(GameObject* widget) {
        engine::Input& input = engine->GetSystem<engine::Input>();
        input.PressPointer(engine::Input::kMouseId, Centre(widget));
        input.ReleasePointer(engine::Input::kMouseId, Centre(widget));
    }
};

TEST_F(HudContentTest, EachCharacterHasHandsAndTheHudReachesBoth) {
    for (const char* path : {"/Player1", "/Player2"}) {
        SCOPED_TRACE(path);
        auto* interact = Object(path)->GetComponent<Interact>();
        ASSERT_NE(interact, nullptr);
        EXPECT_NE(interact->cam, nullptr);
        EXPECT_EQ(interact->PickButton, Object("/Canvas/Hud/PickButton"));
        EXPECT_EQ(interact->DropButton, Object("/Canvas/Hud/DropButton"));
        EXPECT_EQ(interact->ActionButton, Object("/Canvas/Hud/ActionButton"));
        EXPECT_NE(interact->ObjectName, nullptr);
        EXPECT_TRUE(interact->RedKeyPng && interact->OrignalKeyPng && interact->WaterCanPng && interact->MeatPng);
        EXPECT_TRUE(interact->PickUpSound && interact->SoundSpider && interact->SkeletonSound &&
                    interact->DoorOpenSound);
        // What is held hangs from the camera and so follows the look up and down, while the drop
        // point hangs from the character.
        EXPECT_EQ(interact->PickObjectLocation->parent(), &interact->cam->gameObject());
        EXPECT_EQ(interact->ObjectDropPosition->parent(), Object(path));
    }
    for (const char* button : {"PickButton", "DropButton"}) {
        auto& bindings = Object(std::string("/Canvas/Hud/") + button)->GetComponent<engine::Button>()->onClick.bindings;
        // The characters share these buttons, so each click is bound to both, Player1 first. The
        // count is asserted because the lines below index into the list.
        ASSERT_EQ(bindings.size(), 2u) << button;
        EXPECT_EQ(bindings[0].target, Object("/Player1"));
        EXPECT_EQ(bindings[1].target, Object("/Player2"));
    }
}

TEST_F(HudContentTest, LookingAtADrawerOffersTheActionButtonAndATapOpensIt) {
    GameObject* drawer = FaceDrawer();
    ASSERT_NE(drawer, nullptr);
    GameObject* action = Object("/Canvas/Hud/ActionButton");
    ASSERT_TRUE(action->activeInHierarchy());
    EXPECT_EQ(ActivePlayer()->GetComponent<Interact>()->armedAction(), "OpenClose");
    // Checked before the tap, so that a covered button is told apart from an action that fails.
    EXPECT_TRUE(Reachable(action)) << "nothing drawn over the action button";
    TapAt(action);
    EXPECT_EQ(drawer->GetComponent<OpenableController>()->state, OpenableStates::Opened);
}

// E presses what the HUD offers and P pauses, as a tap would: never through the pause menu.
TEST_F(HudContentTest, KeysPressWhatTheHudOffersAndPauseAndResume) {
    GameObject* drawer = FaceDrawer();
    ASSERT_NE(drawer, nullptr);
    auto state = [&] { return drawer->GetComponent<OpenableController>()->state; };
    Key('e');
    EXPECT_EQ(state(), OpenableStates::Opened);
    Key('p');
    EXPECT_TRUE(Object("/Canvas/PauseMenu")->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Key('e');
    // The same key closes an open drawer, so a press that got through the menu would show here as
    // Closed. The last press, after resuming, does close it.
    EXPECT_EQ(state(), OpenableStates::Opened) << "the pause menu covers the action button";
    Key('p');
    EXPECT_FALSE(Object("/Canvas/PauseMenu")->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Key('e');
    EXPECT_EQ(state(), OpenableStates::Closed);
}

TEST_F(HudContentTest, TheGamepadPressesTheOfferedButtonAndStartPauses) {
    GameObject* drawer = FaceDrawer();
    ASSERT_NE(drawer, nullptr);
    auto& input = engine->GetSystem<engine::Input>();
    input.SetGamepadConnected(true);
    input.PressPad(engine::PadButton::South);
    Frames(1);
    EXPECT_EQ(drawer->GetComponent<OpenableController>()->state, OpenableStates::Opened);
    input.PressPad(engine::PadButton::Start);
    Frames(1);
    EXPECT_TRUE(Object("/Canvas/PauseMenu")->activeInHierarchy());
    input.PressPad(engine::PadButton::Start);
    Frames(1);
    EXPECT_FALSE(Object("/Canvas/PauseMenu")->activeInHierarchy());
}

TEST_F(HudContentTest, CaptionsFollowTheirSoundAndStayClearOfTheHud) {
    GameObject* label = Object("/Canvas/Captions/Caption");
    ASSERT_NE(label, nullptr);
    GameObject* slam = Object("/HouseSounds/DoorCloseSound");
    auto captions = [](bool on) {
        // Starts from a copy of the current settings, so that the other options keep their values.
        GameSettings changed = GameSettings::Current();
        changed.captions = on;
        GameSettings::Change(changed);
    };
    captions(false);
    slam->SetActive(true);
    Frames(2);
    EXPECT_FALSE(label->activeInHierarchy()) << "captions are off";
    // The sound object has been active since before this, so the caption must appear for a sound
    // already under way and not just for one that starts later.
    captions(true);
    Frames(1);
    ASSERT_TRUE(label->activeInHierarchy());
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "[a door slams shut]");
    // Measured while the caption is shown and filled in, then compared with the HUD's buttons and
    // the instruction line.
    auto strip = Rect(label);
    for (auto* button : Object("/Canvas/Hud")->GetComponentsInChildren<engine::Button>(true))
        EXPECT_FALSE(Overlap(strip, Rect(&button->gameObject()))) << button->gameObject().path();
    EXPECT_FALSE(Overlap(strip, Rect(Object("/Canvas/InstructionText"))));
    slam->SetActive(false);
    Frames(2);
    EXPECT_FALSE(label->activeInHierarchy()) << "gone with its sound";
}

}  // namespace
