/*
 * Moves a car along markers and checks where it stands after a given game time. The tests open a
 * scene from JSON, step the engine for some seconds and compare the position with speed times
 * time, on an open path, a loop and markers sharing one spot.
 */
#include "engine/animation/waypoint_follower.h"

#include <cmath>

#include "tests/animation/animation_test_fixture.h"

using engine::LogLevel;

namespace {

class WaypointFollowerTest : public AnimationTest {
protected:
    engine::WaypointFollower& OpenRoad(bool loop) {
        nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
            {"name": "Path", "children": [{"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [10, 0, 0]},
                                          {"name": "C", "position": [10, 0, 10]}]},
            {"name": "Car", "components": [{"type": "WaypointFollower", "fields": {
                "waypoints": ["/Path/A", "/Path/B", "/Path/C"], "speed": 5, "turnSpeed": 0}}]}]})");
        // Index 1 is the car, after Path; reordering the scene's objects would put the flag on the
        // wrong one.
        scene["objects"][1]["components"][0]["fields"]["loop"] = loop;
        OpenJson(scene);
        return *Object("/Car")->GetComponent<engine::WaypointFollower>();
    }
    glm::vec3 CarPosition() { return Object("/Car")->transform().position(); }
};

TEST_F(WaypointFollowerTest, MovesWhileEnabledFacingItsWayAndStaysWhenDisabled) {
    engine::WaypointFollower& car = OpenRoad(false);
    Seconds(1.0f);
    ExpectNear(CarPosition(), {5, 0, 0});
    ExpectNear(Object("/Car")->transform().forward(), {1, 0, 0});

    car.SetEnabled(false);  // the stopper's doing
    Seconds(1.0f);
    ExpectNear(CarPosition(), {5, 0, 0});

    car.SetEnabled(true);
    // Two seconds at speed 5 make 10 units: the 5 left to B, then 5 towards C. The disabled second
    // adds nothing.
    Seconds(2.0f);
    ExpectNear(CarPosition(), {10, 0, 5});
    ExpectNear(Object("/Car")->transform().forward(), {0, 0, 1});

    Seconds(5.0f);
    ExpectNear(CarPosition(), {10, 0, 10});
    EXPECT_TRUE(car.finished());
}

TEST_F(WaypointFollowerTest, LoopingPathStartsOver) {
    OpenRoad(true);
    Seconds(6.0f);  // 30 units: 10 to B, 10 to C, then 10 of the way back to A
    // C to A is a diagonal, so 10 units along it take 7.07 off both x and z, leaving the car near
    // (2.93, 0, 2.93).
    const float back = 10.0f / std::sqrt(2.0f);
    ExpectNear(CarPosition(), {10 - back, 0, 10 - back});
}

TEST_F(WaypointFollowerTest, MarkersOnOneSpotAreReportedOnceInsteadOfSpinning) {
    OpenJson(R"({"objects": [{"name": "Mark"}, {"name": "Car", "components": [{"type": "WaypointFollower",
        "fields": {"waypoints": ["/Mark", "/Mark"], "loop": true}}]}]})");
    Seconds(1.0f);
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "its waypoints lie on one spot"), 1);
    ExpectNear(CarPosition(), {0, 0, 0});
}

}  // namespace
