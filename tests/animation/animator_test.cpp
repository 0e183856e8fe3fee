/*
 * Checks the animator's state machine through doors, a drawer, a ghost and a popup authored as
 * JSON. A trigger or a boolean picks a transition, the new state moves its parts towards their
 * poses over its duration, and a finished state may lead on by itself. The tests set parameters,
 * step the engine, then read the state's name and the transforms. Parameters take effect on a
 * step, not in the call that sets them, so at least one frame has to pass before a check.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/core/transform.h"
#include "tests/animation/animation_test_fixture.h"
#include "tests/support/probe.h"

using engine::Animator;
using engine::LogLevel;

namespace {

// A door that swings about its hinge, as the houses' doors are authored.
constexpr const char* kDoor = R"({"objects": [{"name": "Door", "components": [{"type": "Animator", "fields": {
    "states": [
        {"name": "Closed", "duration": 1, "poses": [{"part": "Hinge", "rotation": [0, 0, 0]}]},
        {"name": "OpenLeft", "duration": 1, "poses": [{"part": "Hinge", "rotation": [0, 90, 0]}]},
        {"name": "OpenRight", "duration": 1, "poses": [{"part": "Hinge", "rotation": [0, -90, 0]},
                                                       {"part": "Knob", "rotation": [0, 0, 45]}]}],
    "transitions": [
        {"from": "Closed", "to": "OpenLeft", "trigger": "RotateDoorLeft"},
        {"from": "OpenLeft", "to": "Closed", "trigger": "RotateDoorLeftClose"},
        {"from": "Closed", "to": "OpenRight", "trigger": "RotateDoorRight"},
        {"from": "OpenRight", "to": "Closed", "trigger": "RotateDoorRightClose"}]}}],
    "children": [{"name": "Hinge"}]}]})";

class AnimatorTest : public AnimationTest {
protected:
    // The hinge is the door's only child, while the OpenRight state also poses a "Knob". That
    // missing part is what the error count in the trigger test relies on.
    Animator& OpenDoor() {
        OpenJson(kDoor);
        return *Object("/Door")->GetComponent<Animator>();
    }
    // In -180..180, however the rotation reads back.
    float HingeYaw() {
        // The same turn may read back as 270 or as -90. std::remainder takes away the nearest
        // multiple of 360, so 270 becomes -90 and values within half a turn stay as they are.
        float yaw = engine::ToEulerDegrees(Object("/Door/Hinge")->transform().localRotation).y;
        return std::remainder(yaw, 360.0f);
    }
};

TEST_F(AnimatorTest, TriggerSwingsThePartToItsPoseOverTheAuthoredTime) {
    Animator& door = OpenDoor();
    door.SetTrigger("RotateDoorLeft");
    Seconds(0.5f);
    // The state counts as entered as soon as the swing begins: half way through its 1 s the hinge
    // stands at 45 of 90 degrees, and the door is still moving.
    EXPECT_TRUE(door.IsInState("OpenLeft"));
    EXPECT_NEAR(HingeYaw(), 45.0f, 0.5f);
    EXPECT_TRUE(door.isMoving());
    Seconds(0.5f);
    EXPECT_NEAR(HingeYaw(), 90.0f, 1e-3f);
    EXPECT_FALSE(door.isMoving());

    // The way back takes the duration of the state being entered, Closed, which is also 1 s.
    door.SetTrigger("RotateDoorLeftClose");
    Seconds(0.5f);
    EXPECT_NEAR(HingeYaw(), 45.0f, 0.5f);
    Seconds(0.5f);
    EXPECT_NEAR(HingeYaw(), 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, PositionOnlyPoseSlidesAndLeavesRotation) {
    // The empty part name stands for the animator's own object. The pose gives a position and no
    // rotation, so the authored 30 degrees must survive the slide.
    OpenJson(R"({"objects": [{"name": "Drawer", "rotation": [0, 30, 0], "components": [{"type": "Animator", "fields": {
        "states": [{"name": "Closed", "duration": 0},
                   {"name": "Open", "duration": 0.8, "poses": [{"part": "", "position": [0, 0, 0.4]}]}],
        "transitions": [{"to": "Open", "trigger": "Open"}]}}]}]})");
    engine::GameObject* drawer = Object("/Drawer");
    drawer->GetComponent<Animator>()->SetTrigger("Open");
    // Half of the 0.8 s duration, hence half of the 0.4 travel.
    Seconds(0.4f);
    ExpectNear(drawer->transform().localPosition, {0, 0, 0.2f});
    Seconds(0.4f);
    ExpectNear(drawer->transform().localPosition, {0, 0, 0.4f});
    ExpectNear(drawer->transform().localEulerAngles(), {0, 30, 0});
}

TEST_F(AnimatorTest, TriggersOfOneFrameAreTakenInOrderAndUnwantedOnesDropped) {
    Animator& door = OpenDoor();
    door.SetTrigger("RotateDoorLeft");
    Seconds(1.0f);
    // A drop closes the door, then the lock swings it the other way, in one frame.
    door.SetTrigger("RotateDoorLeftClose");
    // Only Closed leads to OpenRight, so this trigger can work only if the one before it has
    // already been taken in the same frame. Taken the other way round, the door would end up
    // Closed.
    door.SetTrigger("RotateDoorRight");
    Frames(1);
    EXPECT_TRUE(door.IsInState("OpenRight"));
    Seconds(1.0f);
    EXPECT_NEAR(HingeYaw(), -90.0f, 1e-3f);

    // No transition from OpenRight wants this one; it must not fire once the door is back.
    door.SetTrigger("RotateDoorLeft");
    Frames(1);
    door.SetTrigger("RotateDoorRightClose");
    // Leaves a second to spare after the door has closed, during which a trigger kept from earlier
    // would swing it open to the left.
    Seconds(2.0f);
    EXPECT_TRUE(door.IsInState("Closed"));
    door.SetTrigger("RotateDoorRight");
    Frames(1);

    // The record holds the triggers in the order they were set, including the fourth, which no
    // transition took.
    EXPECT_EQ(door.firedTriggers(),
              (std::vector<std::string>{"RotateDoorLeft", "RotateDoorLeftClose", "RotateDoorRight", "RotateDoorLeft",
                                        "RotateDoorRightClose", "RotateDoorRight"}));
    // OpenRight was entered twice, so the missing knob came up twice and was still reported once.
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "has no part \"Knob\""), 1) << "one line, however often it swings";
}

TEST_F(AnimatorTest, BooleansSelectStatesWithoutRestartingThem) {
    OpenJson(R"({"objects": [{"name": "GirlGhost", "components": [{"type": "Animator", "fields": {
        "states": [{"name": "Idle", "duration": 0.2}, {"name": "Walking", "duration": 0.2}],
        "transitions": [{"to": "Walking", "condition": "Walk", "value": true},
                        {"to": "Idle", "condition": "Idle", "value": true}]}}]}]})");
    Animator& ghost = *Object("/GirlGhost")->GetComponent<Animator>();
    // Setting by hash and reading by name must reach the same parameter; GetBool below uses the
    // name.
    const int walk = Animator::StringToHash("Walk"), idle = Animator::StringToHash("Idle");
    ghost.SetBool(walk, true);
    ghost.SetBool(idle, false);
    // Well past the 0.2 s of Walking. If the true condition entered the state again on each frame,
    // the animator would still be moving here.
    Seconds(0.5f);
    EXPECT_TRUE(ghost.IsInState("Walking"));
    EXPECT_TRUE(ghost.GetBool("Walk"));
    EXPECT_FALSE(ghost.isMoving()) << "a condition that stays true must not restart its state";

    ghost.SetBool(walk, false);
    ghost.SetBool(idle, true);
    Frames(1);
    EXPECT_TRUE(ghost.IsInState("Idle"));
    // Booleans leave no entry in the trigger record.
    EXPECT_TRUE(ghost.firedTriggers().empty());
}

TEST_F(AnimatorTest, StateEndCallsItsEventAndLeadsOnByItself) {
    // The transitions out of Shown and Leaving have neither trigger nor condition, so they are
    // taken when their state ends. The one into Shown names no source state and can start from
    // wherever the popup is.
    OpenJson(R"({"objects": [{"name": "Popup", "components": [{"type": "Probe"}, {"type": "Animator", "fields": {
        "states": [{"name": "Hidden", "duration": 0},
                   {"name": "Shown", "duration": 0.5, "events": [{"time": 0.5, "functionName": "Tick", "target": "Probe"}]},
                   {"name": "Leaving", "duration": 0.5}],
        "transitions": [{"to": "Shown", "trigger": "SendMessage"},
                        {"from": "Shown", "to": "Leaving"},
                        {"from": "Leaving", "to": "Hidden"}]}}]}]})");
    auto& probe = *Object("/Popup")->GetComponent<testing_support::Probe>();
    Animator& popup = *Object("/Popup")->GetComponent<Animator>();
    popup.SetTrigger("SendMessage");
    Seconds(0.4f);
    EXPECT_EQ(probe.ticks, 0);
    // 0.6 s in all: the event at 0.5 s has fired and Shown has given way to Leaving, which needs
    // 0.5 s more before Hidden.
    Seconds(0.2f);
    EXPECT_EQ(probe.ticks, 1);
    EXPECT_TRUE(popup.IsInState("Leaving"));
    Seconds(1.0f);
    EXPECT_TRUE(popup.IsInState("Hidden"));
    EXPECT_EQ(probe.ticks, 1);

    // A new message restarts the popup from wherever it is.
    popup.SetTrigger("SendMessage");
    Seconds(0.3f);
    popup.SetTrigger("SendMessage");
    // The two waits add up to 0.6 s, more than Shown lasts, but only 0.3 s have passed since the
    // restart. The popup is therefore still Shown and the event has not fired a second time.
    Seconds(0.3f);
    EXPECT_TRUE(popup.IsInState("Shown"));
    EXPECT_EQ(probe.ticks, 1);
}

}  // namespace
