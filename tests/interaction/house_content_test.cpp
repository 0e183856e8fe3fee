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
#include "tests/support/engine_fixture.h"

namespace {
using engine::GameObject;

// The authored gameplay scene: every house's movable parts, with every level
// shown so that their animations run.
class HouseContentTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        Interact::DoorSoundEnable = false;
        ASSERT_TRUE(OpenFile("GamePlay"));
        Frames(1);
        for (int n = 1; n <= 7; ++n) Object("/Level" + std::to_string(n))->SetActive(true);
        Frames(1);
    }
    void TearDown() override { Interact::DoorSoundEnable = false; }

    template <class C>
    std::vector<C*> All() {
        return scene().FindObjectsOfType<C>(true);
    }
    static const std::string& AnimatorState(engine::Component& c) {
        return c.GetComponent<engine::Animator>()->currentState();
    }
    static float HouseSideZ(GameObject& door, const char* side) {
        return door.Find(side)->transform().position().z - door.transform().position().z;
    }
};

// The recorded state and the pose the door shows stay in step through the
// door actions, each trigger leading to its own swing.
TEST_F(HouseContentTest, DoorsSwingToTheStateTheirTriggersName) {
    std::vector<DoorController*> doors = All<DoorController>();
    ASSERT_EQ(doors.size(), 7u) << "two entrance doors in house 1, one in houses 2 to 6";
    struct Step {
        void (DoorController::*operation)();
        DoorStates to;
        const char* pose;
    };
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
        EXPECT_EQ(door->state, DoorStates::OpenedRight) << "doors stand open until a trap slams them";
        EXPECT_EQ(AnimatorState(*door), "OpenedRight");
        for (const Step& step : steps) {
            (door->*step.operation)();
            door->state = step.to;  // as the interaction controller does
            Seconds(1.0f);
            EXPECT_EQ(AnimatorState(*door), step.pose);
            if (step.to == DoorStates::Closed) {
                EXPECT_GT(HouseSideZ(object, "RightCollider"), HouseSideZ(object, "LeftCollider"))
                    << "the right side faces into the house";
            }
        }
    }
}

TEST_F(HouseContentTest, DrawersAndCabinetDoorsOpenAndClose) {
    std::vector<OpenableController*> drawers = All<OpenableController>();
    ASSERT_EQ(drawers.size(), 18u) << "a chest of three drawers in houses 1 to 6";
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
    ASSERT_EQ(cabinets.size(), 3u);
    for (OpenCloseController* cabinet : cabinets) {
        SCOPED_TRACE(cabinet->gameObject().path());
        EXPECT_EQ(cabinet->gameObject().name, "CabinetDoor");
        ObjectStates before = cabinet->state;
        EXPECT_EQ(AnimatorState(*cabinet), before == ObjectStates::Opened ? "Opened" : "Closed");
        cabinet->Execute();
        Seconds(0.6f);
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
    Seconds(1.0f);
    EXPECT_TRUE(left->activeSelf() && right->activeSelf());
    Object("/Level5/FinishPoints/FinishPoint4")->SetActive(true);
    EXPECT_FALSE(left->activeSelf() || right->activeSelf());
}

}  // namespace
