/*
 * Plays the movable parts of the authored gameplay scene and compares what the components record
 * with what the scene shows. The base fixture opens the scene and shows all seven levels, so parts
 * of every house can be found and animated in one run. The door and drawer tests operate each
 * component, wait for the animation and compare the Animator's state. The car and gate tests watch
 * objects being switched on and off by the scene itself. The expected counts are tied to the
 * scene's content and must change with it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/animator.h"
#include "engine/animation/waypoint_follower.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "interaction/door_controller.h"
#include "interaction/interact.h"
#include "interaction/open_close_controller.h"
#include "interaction/openable_controller.h"
#include "tests/interaction/gameplay_scene_fixture.h"

namespace {
using engine::GameObject;

// The authored gameplay scene: every house's movable parts.
class HouseContentTest : public interact_test::GameplaySceneTest {
protected:
    template <class C>
    std::vector<C*> All() {
        return scene().FindObjectsOfType<C>(true);
    }
    static const std::string& AnimatorState(engine::Component& c) {
        return c.GetComponent<engine::Animator>()->currentState();
    }
    // World position of a named child, which has to exist; the door test asserts both sides before
    // it gets here.
    static glm::vec3 SidePosition(GameObject& door, const char* side) {
        return door.Find(side)->transform().position();
    }
    // Halfway between the two side colliders, a point that travels with the leaf and so tells
    // which way it has swung.
    static glm::vec3 LeafMiddle(GameObject& door) {
        return 0.5f * (SidePosition(door, "RightCollider") + SidePosition(door, "LeftCollider"));
    }
};

// The recorded state and the pose the door shows stay in step through the
// door actions, each trigger leading to its own swing.
TEST_F(HouseContentTest, DoorsSwingToTheStateTheirTriggersName) {
    std::vector<DoorController*> doors = All<DoorController>();
    // 2 + 5 + 8 = 15. The count also keeps the loop from passing over an empty list.
    ASSERT_EQ(doors.size(), 15u) << "two front doors in house 1, one in houses 2 to 6, and eight room doors";
    struct Step {
        void (DoorController::*operation)();
        DoorStates to;
        const char* pose;
    };
    // A cycle from open to the right; a shut door joins it at its second step.
    const Step steps[] = {{&DoorController::RotateDoorCloseRight, DoorStates::Closed, "Closed"},
                          {&DoorController::RotateDoorLeft, DoorStates::OpenedLeft, "OpenedLeft"},
                          {&DoorController::RotateDoorCloseLeft, DoorStates::Closed, "Closed"},
                          {&DoorController::RotateDoorRight, DoorStates::OpenedRight, "OpenedRight"}};
    for (DoorController* door : doors) {
        GameObject& object = door->gameObject();
        SCOPED_TRACE(object.path());
        EXPECT_TRUE(object.CompareTag("Door"));
        for (const char* side : {"RightCollider", "LeftCollider"}) {
            GameObject* collider = object.Find(side);
            ASSERT_NE(collider, nullptr) << side;
            EXPECT_NE(collider->GetComponent<engine::BoxCollider>(), nullptr) << side;
        }
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        bool front = object.name.rfind("EntranceDoor", 0) == 0;
        // Front doors stand open until a trap slams them; room doors are shut.
        EXPECT_EQ(door->state, front ? DoorStates::OpenedRight : DoorStates::Closed);
        EXPECT_EQ(AnimatorState(*door), front ? "OpenedRight" : "Closed");
        EXPECT_FALSE(door->canOpenOnLevels.empty());
        glm::vec3 closedMiddle{0.0f}, leftToRight{0.0f}, openedRightMiddle{0.0f};
        // A shut door cannot begin by closing, so it runs steps 1, 2, 3, 0, while one open to the
        // right runs 0, 1, 2, 3. Either way the cycle covers every step and ends in the state it
        // began with.
        int first = door->state == DoorStates::Closed ? 1 : 0;
        for (int i = 0; i < 4; ++i) {
            const Step& step = steps[(first + i) % 4];
            (door->*step.operation)();
            door->state = step.to;  // as the interaction controller does
            // Time for the swing to finish, since both the pose check and the positions taken
            // below need the leaf at rest.
            Seconds(1.0f);
            EXPECT_EQ(AnimatorState(*door), step.pose);
            if (step.to == DoorStates::Closed) {
                closedMiddle = LeafMiddle(object);
                leftToRight = SidePosition(object, "RightCollider") - SidePosition(object, "LeftCollider");
            } else if (step.to == DoorStates::OpenedRight) {
                openedRightMiddle = LeafMiddle(object);
            }
        }
        // Positive when the leaf moves towards its right side as it opens to the right. With
        // leftToRight (1, 0, 0) and a shift of (0.4, 0, 0.4) the product is 0.4; a door mounted
        // the other way round would give a negative number. Each cycle passes through both poses,
        // so all three vectors have been filled in.
        EXPECT_GT(glm::dot(leftToRight, openedRightMiddle - closedMiddle), 0.0f)
            << "the right side faces the way the left side pushes the door: into the house or room";
    }
}

TEST_F(HouseContentTest, DrawersAndCabinetDoorsOpenAndClose) {
    std::vector<OpenableController*> drawers = All<OpenableController>();
    ASSERT_EQ(drawers.size(), 21u) << "a chest of three drawers in houses 1 to 6, and the purse's in house 1";
    for (OpenableController* drawer : drawers) {
        SCOPED_TRACE(drawer->gameObject().path());
        EXPECT_TRUE(drawer->gameObject().CompareTag("Openable"));
        EXPECT_NE(drawer->gameObject().parent(), nullptr);
        EXPECT_EQ(AnimatorState(*drawer), "Closed");
        drawer->Execute();
        Seconds(0.6f);
        EXPECT_EQ(AnimatorState(*drawer), "Opened");
    }
    std::vector<OpenCloseController*> cabinets = All<OpenCloseController>();
    // 3 + 2 * 5 = 13.
    ASSERT_EQ(cabinets.size(), 13u) << "the three cabinets and the two doors of each of five wardrobes";
    for (OpenCloseController* cabinet : cabinets) {
        SCOPED_TRACE(cabinet->gameObject().path());
        EXPECT_EQ(cabinet->gameObject().name, "CabinetDoor");
        // Cabinets may start either way, so the expected pose is worked out from the state before
        // the call.
        ObjectStates before = cabinet->state;
        EXPECT_EQ(AnimatorState(*cabinet), before == ObjectStates::Opened ? "Opened" : "Closed");
        cabinet->Execute();
        Seconds(0.6f);
        // This also demands that no cabinet in the scene starts Locked, because Execute would
        // leave it shut and the pose would not change.
        EXPECT_EQ(AnimatorState(*cabinet), before == ObjectStates::Opened ? "Closed" : "Opened");
    }
}

// The car on the road by house 2 drives into its stopper by itself.
TEST_F(HouseContentTest, CarStopsOnTheRoadWithItsTyreChanged) {
    GameObject* car = Object("/Level2/Road/Car");
    ASSERT_NE(car, nullptr);
    auto* follower = car->GetComponent<engine::WaypointFollower>();
    ASSERT_TRUE(follower && follower->enabled());
    EXPECT_TRUE(Object("/Level2/Road/Car/Radio")->activeSelf());
    Seconds(10.0f);
    // Disabled but not finished tells a car halted on the way from one that simply ran out of
    // path, which would leave the later checks without meaning.
    EXPECT_FALSE(follower->enabled());
    EXPECT_FALSE(follower->finished()) << "stopped before the end of its path";
    EXPECT_FALSE(Object("/Level2/Road/Car/Tyre0")->activeSelf());
    EXPECT_TRUE(Object("/Level2/Road/Car/NewTyre")->activeSelf());
    EXPECT_TRUE(Object("/Level2/Road/Car/CarBreak")->activeSelf());
    EXPECT_FALSE(Object("/Level2/Road/WolfHowl")->activeSelf());
    EXPECT_TRUE(Object("/Level2/Road/WolfNear")->activeSelf()) << "the braking car wakes a nearer wolf";
    EXPECT_FALSE(Object("/Level2/Road/Car/Radio")->activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The yard gate of house 5 stays shut until its last objective is shown.
TEST_F(HouseContentTest, GateOpensWithTheLastObjectiveOfHouseFive) {
    GameObject* left = Object("/Level5/Gate/LeftSide");
    GameObject* right = Object("/Level5/Gate/RightSide");
    ASSERT_TRUE(left && right);
    // A second with nothing done shows that the gate does not open by itself.
    Seconds(1.0f);
    EXPECT_TRUE(left->activeSelf() && right->activeSelf());
    Object("/Level5/FinishPoints/FinishPoint4")->SetActive(true);
    // Checked without running a frame, so the sides must be hidden within the SetActive call
    // above. Both have to be gone, as one remaining side makes the condition true.
    EXPECT_FALSE(left->activeSelf() || right->activeSelf());
}

}  // namespace
