/*
 * Checks the door, drawer and cabinet components through the triggers they fire on their Animator,
 * the state they record and the creaks they cause. Most tests build objects in an empty scene with
 * Make, while those about start-up and loaded fields open a JSON scene and run a frame. A door's
 * rotate operations only fire triggers, and its state is written by LockDoor, UnLockDoor or the
 * caller. Drawers and cabinets change their own state in Execute. The door sound flag is static
 * and carries over from one door to the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "interaction/creak.h"
#include "interaction/door_controller.h"
#include "interaction/door_lists.h"
#include "interaction/interact.h"
#include "interaction/open_close_controller.h"
#include "interaction/openable_controller.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::LogLevel;
using Triggers = std::vector<std::string>;

// Starts each test with an empty scene that owns the objects made in it; the pointers returned by
// Make stay usable while that scene is open.
class DoorTest : public testing_support::EngineTest {
protected:
    void SetUp() override { engine->OpenScene(std::make_unique<engine::Scene>("Test")); }

    // The Animator goes on first so that it is there for the component that fires triggers on it.
    // No frame is run here, so a test can set the state before the first update.
    template <class C>
    C* Make(const std::string& name) {
        auto* object = scene().CreateObject(name);
        object->AddComponent<engine::Animator>();
        return object->AddComponent<C>();
    }
    // The list holds every trigger since the Animator was made, in order, which is why the table
    // tests make new objects for each case.
    static Triggers Fired(engine::Component& c) { return c.GetComponent<engine::Animator>()->firedTriggers(); }
};

TEST_F(DoorTest, OperationsFireTheirTriggersAndKeepTheState) {
    struct Case {
        void (DoorController::*operation)();
        const char* trigger;
        bool asksForSound;
    };
    // Only opening to the left raises the sound flag. The closing triggers put the side before
    // Close, unlike the names of their operations.
    for (auto c : {Case{&DoorController::RotateDoorLeft, "RotateDoorLeft", true},
                   Case{&DoorController::RotateDoorRight, "RotateDoorRight", false},
                   Case{&DoorController::RotateDoorCloseLeft, "RotateDoorLeftClose", false},
                   Case{&DoorController::RotateDoorCloseRight, "RotateDoorRightClose", false}}) {
        SCOPED_TRACE(c.trigger);
        // Static, so the true left by the first case would otherwise fail the second.
        Interact::DoorSoundEnable = false;
        auto* door = Make<DoorController>("Door");
        // None of the four operations leads to Locked, so finding it unchanged afterwards shows
        // that they leave the state to their caller.
        door->state = DoorStates::Locked;
        (door->*c.operation)();
        EXPECT_EQ(Fired(*door), Triggers{c.trigger});
        EXPECT_EQ(door->state, DoorStates::Locked);
        EXPECT_EQ(Interact::DoorSoundEnable, c.asksForSound);
    }
}

TEST_F(DoorTest, LockAndUnlockFollowTheDoorTable) {
    struct Case {
        DoorStates from;
        void (*operation)(const std::vector<DoorController*>&, int);
        DoorStates to;
        Triggers fired;
    };
    // Locking an open door first fires the closing trigger of the side it stands open to, then
    // records Locked; a shut door is locked without moving. Unlocking turns Locked into Closed and
    // leaves the other states alone, so it never shuts an open door.
    for (auto c : {Case{DoorStates::OpenedRight, LockDoor, DoorStates::Locked, {"RotateDoorRightClose"}},
                   Case{DoorStates::OpenedLeft, LockDoor, DoorStates::Locked, {"RotateDoorLeftClose"}},
                   Case{DoorStates::Closed, LockDoor, DoorStates::Locked, {}},
                   Case{DoorStates::Locked, LockDoor, DoorStates::Locked, {}},
                   Case{DoorStates::Locked, UnLockDoor, DoorStates::Closed, {}},
                   Case{DoorStates::OpenedRight, UnLockDoor, DoorStates::OpenedRight, {}},
                   Case{DoorStates::OpenedLeft, UnLockDoor, DoorStates::OpenedLeft, {}},
                   Case{DoorStates::Closed, UnLockDoor, DoorStates::Closed, {}}}) {
        SCOPED_TRACE(std::string(*engine::EnumName(c.from)) + (c.operation == LockDoor ? " lock" : " unlock"));
        auto* other = Make<DoorController>("Other");
        auto* door = Make<DoorController>("Door");
        other->state = DoorStates::OpenedLeft;
        door->state = c.from;
        // The door under test sits at index 1 behind an open one, so an operation that ignored the
        // index would change the wrong door and be noticed.
        c.operation({other, door}, 1);
        EXPECT_EQ(door->state, c.to);
        EXPECT_EQ(Fired(*door), c.fired);
        EXPECT_EQ(other->state, DoorStates::OpenedLeft) << "only the door at the index changes";
        EXPECT_FALSE(Interact::DoorSoundEnable);
    }
}

TEST_F(DoorTest, BadDoorListEntriesAreReportedAndSkipped) {
    auto* door = Make<DoorController>("Door");
    door->state = DoorStates::OpenedLeft;
    std::vector<DoorController*> doors{door, nullptr};
    // Below the range, the null entry, and one past the end of a list of two.
    for (int index : {-1, 1, 2}) {
        for (auto operation : {LockDoor, UnLockDoor}) {
            // Cleared before every call, so the count of one belongs to this operation and index
            // alone.
            log.Clear();
            operation(doors, index);
            EXPECT_EQ(log.Count(LogLevel::Error), 1) << index;
        }
    }
    // Index 0 was never asked for; a lock that fell back to it would have left this door Locked
    // with a closing trigger fired.
    EXPECT_EQ(door->state, DoorStates::OpenedLeft);
    EXPECT_TRUE(Fired(*door).empty());
}

TEST_F(DoorTest, DoorWithoutAnimatorIsReported) {
    auto* door = scene().CreateObject("Bare")->AddComponent<DoorController>();
    // An open door is needed here, since locking a shut one fires no trigger and would not need
    // the Animator.
    door->state = DoorStates::OpenedRight;
    LockDoor({door}, 0);
    // The missing Animator costs the swing but not the lock: the state changes and one error is
    // logged.
    EXPECT_EQ(door->state, DoorStates::Locked);
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "has no Animator"), 1);
}

// Editor values come from the scene file: the drawer's is overruled at start,
// the cabinet's is kept, and a cabinet left unset starts opened.
TEST_F(DoorTest, OpenablesAlternateFromTheirStartingState) {
    OpenJson(R"({ "objects": [
        { "name": "Drawer", "tag": "Openable", "components": [ { "type": "Animator" },
            { "type": "OpenableController", "fields": { "state": "Opened" } } ] },
        { "name": "CabinetDoor", "components": [ { "type": "Animator" }, { "type": "OpenCloseController" } ] },
        { "name": "ShutCabinet", "components": [ { "type": "Animator" },
            { "type": "OpenCloseController", "fields": { "state": "Closed" } } ] },
        { "name": "LockedCabinet", "components": [ { "type": "Animator" },
            { "type": "OpenCloseController", "fields": { "state": "Locked" } } ] } ] })");
    // The first frame runs the start-up code that overrules the drawer's saved Opened, so the
    // states must not be read before it.
    Frames(1);
    ASSERT_EQ(log.Count(LogLevel::Error), 0);
    auto* drawer = Object("/Drawer")->GetComponent<OpenableController>();
    EXPECT_EQ(drawer->state, OpenableStates::Closed);
    // From Closed, three calls open, close and open again, which ends on Opened.
    for (int i = 0; i < 3; ++i) drawer->Execute();
    EXPECT_EQ(Fired(*drawer), (Triggers{"Open", "Close", "Open"}));
    EXPECT_EQ(drawer->state, OpenableStates::Opened);

    struct Case {
        const char* path;
        Triggers fired;
        ObjectStates end;
    };
    // Two calls bring a cabinet back to where it began, so the order of the triggers reveals the
    // starting state. The locked one ignores both calls.
    for (auto c : {Case{"/CabinetDoor", {"Close", "Open"}, ObjectStates::Opened},
                   Case{"/ShutCabinet", {"Open", "Close"}, ObjectStates::Closed},
                   Case{"/LockedCabinet", {}, ObjectStates::Locked}}) {
        SCOPED_TRACE(c.path);
        auto* cabinet = Object(c.path)->GetComponent<OpenCloseController>();
        cabinet->Execute();
        cabinet->Execute();
        EXPECT_EQ(Fired(*cabinet), c.fired);
        EXPECT_EQ(cabinet->state, c.end);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(DoorTest, DoorFieldsLoadFromTheSceneFile) {
    OpenJson(R"({ "objects": [ { "name": "FrontDoor", "tag": "Door", "components": [ { "type": "Animator" },
        { "type": "DoorController", "fields": { "state": "Locked", "canOpenOnLevels": [1, 2] } } ],
        "children": [ { "name": "RightCollider" }, { "name": "LeftCollider" } ] } ] })");
    Frames(1);
    auto* door = Object("/FrontDoor")->GetComponent<DoorController>();
    // Asserted, because the checks below go through the pointer.
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->state, DoorStates::Locked);
    EXPECT_EQ(door->canOpenOnLevels, (std::vector<int>{1, 2}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Each opening or closing creaks once; what does not move stays silent.
TEST_F(DoorTest, ACreakForEachMovementAndNoneForWhatStaysPut) {
    // Gives any mover two creak clips and returns it with its own type. The template keyword is
    // needed because the type of gameObject() depends on the lambda's parameter.
    auto creaking = [&](auto* mover) {
        mover->gameObject().template AddComponent<Creak>()->Clips = {"door_creak_1", "door_creak_2"};
        return mover;
    };
    auto creaks = [&] {
        // A cast to a reference throws if the backend is of another type, so the test cannot go on
        // with counts that mean nothing.
        auto& backend = dynamic_cast<engine::NullAudioBackend&>(engine->GetSystem<engine::AudioSystem>().backend());
        // Added together, so it does not matter which of the two clips a movement plays.
        return backend.StartCount("door_creak_1") + backend.StartCount("door_creak_2");
    };
    auto* door = creaking(Make<DoorController>("Door"));
    auto* drawer = creaking(Make<OpenableController>("Drawer"));
    auto* cabinet = creaking(Make<OpenCloseController>("Cabinet"));
    auto* locked = creaking(Make<OpenCloseController>("Locked"));
    locked->state = ObjectStates::Locked;
    Frames(1);

    struct Case {
        const char* what;
        std::function<void()> act;
        int heard;
    };
    // The cases share their objects and depend on their order: the shut door is silent because the
    // case before it has already left it Locked.
    for (const Case& c : {Case{"door opens", [&] { door->RotateDoorLeft(); }, 1},
                          Case{"door closes", [&] { door->RotateDoorCloseLeft(); }, 1},
                          Case{"open door locked",
                               [&] {
                                   // Set by hand, since the rotate calls above do not record a
                                   // state and LockDoor decides by it whether there is a door to
                                   // close.
                                   door->state = DoorStates::OpenedRight;
                                   LockDoor({door}, 0);
                               },
                               1},
                          Case{"shut door locked", [&] { LockDoor({door}, 0); }, 0},
                          Case{"drawer out and in",
                               [&] {
                                   drawer->Execute();
                                   drawer->Execute();
                               },
                               2},
                          Case{"cabinet shut and open",
                               [&] {
                                   cabinet->Execute();
                                   cabinet->Execute();
                               },
                               2},
                          Case{"locked cabinet", [&] { locked->Execute(); }, 0}}) {
        SCOPED_TRACE(c.what);
        // Start counts add up over the whole test, so each case is judged by its increase.
        const int before = creaks();
        c.act();
        EXPECT_EQ(creaks() - before, c.heard);
    }
}

}  // namespace
