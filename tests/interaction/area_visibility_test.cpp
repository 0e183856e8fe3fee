#include <gtest/gtest.h>

#include <string>

#include "engine/core/transform.h"
#include "engine/render/areas.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "interaction/door_controller.h"
#include "tests/interaction/gameplay_scene_fixture.h"

// What the renderer's areas and portals let a player see in house 1, asked
// of the same query the renderer culls with.
namespace {
using engine::AreaMap;
using engine::AreaReach;
using interact_test::HousePlayTest;

constexpr float kAspect = 16.0f / 9.0f;

class AreaVisibility : public HousePlayTest {
protected:
    void SetUp() override { Play(1); }

    engine::Camera& Eye() { return *Player()->GetComponentInChildren<engine::Camera>(); }
    glm::mat4 ViewProjection() { return engine::ProjectionMatrix(Eye(), kAspect) * engine::ViewMatrix(Eye()); }
    // Stands the player at a point of house 1 (its level's frame), looking
    // level at another.
    void Stand(glm::vec3 at, glm::vec3 lookAt) {
        glm::vec3 origin = Object("/Level1")->transform().position();
        Player()->transform().SetPosition(origin + at);
        Player()->transform().LookAt(origin + glm::vec3(lookAt.x, at.y, lookAt.z));
        Eye().transform().SetLocalEulerAngles(glm::vec3(0));
    }
    AreaReach Reach() {
        map.Gather({&engine->activeScene()});
        return map.Reach(ViewProjection(), Eye().transform().position());
    }
    bool Reached(const AreaReach& reach, const std::string& area) {
        int index = map.IndexOf(*Object("/Level1/" + area)->GetComponent<engine::Area>());
        EXPECT_GE(index, 0) << area << " is not an area";
        return index >= 0 && (reach.areas >> index & 1);
    }
    void Swing(const std::string& door, bool open) {
        auto* controller = Object("/Level1/Doors/" + door)->GetComponent<DoorController>();
        open ? controller->RotateDoorRight() : controller->RotateDoorCloseRight();
        Frames(90);  // the swing takes 0.8 s
    }

    AreaMap map;
};

// From the middle of the hall looking at the back door: the open rooms'
// doorways pass the view in, the bathroom's shut door does not until it
// is opened, and shutting it again leaves the bathroom out.
TEST_F(AreaVisibility, FromTheHallOpenRoomsAreReachedAndARoomBehindItsShutDoorIsNot) {
    Stand({0, 0, -3}, {0, 0, 7});
    AreaReach reach = Reach();
    EXPECT_FALSE(reach.everything);
    EXPECT_TRUE(Reached(reach, "Hall"));
    for (const char* room : {"DiningRoom", "Bedroom", "Storeroom"}) EXPECT_TRUE(Reached(reach, room)) << room;
    EXPECT_FALSE(Reached(reach, "Bathroom")) << "its door is shut";
    EXPECT_FALSE(Reached(reach, "Kitchen")) << "its doorway is behind the player";

    Swing("BathroomDoor", true);
    EXPECT_TRUE(Reached(Reach(), "Bathroom"));
    Swing("BathroomDoor", false);
    EXPECT_FALSE(Reached(Reach(), "Bathroom"));
}

// A light in the bathroom lights the bathroom and, through its window, the
// outdoors; the hall only once the door is open; never the kitchen, which
// is two walls away.
TEST_F(AreaVisibility, ALightShinesThroughItsRoomsOpenPortalsAndNoFarther) {
    glm::vec3 bathroom = Object("/Level1/Bathroom")->transform().position() + glm::vec3(0, 2.0f, 0);
    auto lit = [&](const std::string& area) {
        map.Gather({&engine->activeScene()});
        int index = map.IndexOf(*Object("/Level1/" + area)->GetComponent<engine::Area>());
        EXPECT_GE(index, 0) << area << " is not an area";
        return index >= 0 && (map.AreasLitFrom(bathroom, 10.0f) >> index & 1);
    };
    EXPECT_TRUE(lit("Bathroom"));
    EXPECT_TRUE(lit("Outdoors"));
    EXPECT_FALSE(lit("Hall")) << "the bathroom door is shut";
    EXPECT_FALSE(lit("Kitchen"));

    Swing("BathroomDoor", true);
    EXPECT_TRUE(lit("Hall"));
    EXPECT_FALSE(lit("Kitchen"));
}

// Standing in the yard at the way in, the hall is seen through the open
// front doors and the front rooms through their windows; the rooms at the
// back, behind walls, are not.
TEST_F(AreaVisibility, FromTheYardTheHallIsReachedThroughTheOpenFrontDoors) {
    Stand({0, 0, -11}, {0, 0, 0});
    AreaReach reach = Reach();
    EXPECT_TRUE(Reached(reach, "Outdoors"));
    EXPECT_TRUE(Reached(reach, "Hall"));
    EXPECT_TRUE(Reached(reach, "LivingRoom"));
    EXPECT_TRUE(Reached(reach, "Kitchen"));
    EXPECT_GT(reach.portalsPassed, 0);

    Swing("EntranceDoorLeft", false);
    Swing("EntranceDoorRight", false);
    reach = Reach();
    EXPECT_FALSE(Reached(reach, "Hall")) << "both front doors are shut";
}

// The water can taken in the kitchen, carried into the hall and dropped
// there is drawn from the hall's view, where the kitchen behind the player
// is not seen.
TEST_F(AreaVisibility, AnObjectCarriedIntoTheHallIsDrawnFromTheHall) {
    ASSERT_TRUE(Run(R"([
        {"at": 0.5, "tap": "/Level1/TutorialCanvas/Step1/Done"}, {"wait": 3.2},
        {"tap": "/Level1/TutorialCanvas/Step2/Done"}, {"wait": 3.2},
        {"tap": "/Level1/TutorialCanvas/Step3/Done"}, {"wait": 3.2},
        {"walkTo": "/Level1/Kitchen/water_can"}, {"lookAt": "/Level1/Kitchen/water_can"}, {"wait": 0.1},
        {"tap": "/Canvas/Hud/PickButton"}, {"wait": 0.2},
        {"expect": {"path": "/Canvas/Hud/ObjectName", "text": "Water can"}}])"));
    Stand({0, 0, -2}, {0, 0, 7});
    ASSERT_TRUE(Run(R"([{"tap": "/Canvas/Hud/DropButton"}, {"wait": 1.5}, {"lookAt": "/water_can"}])"));
    engine::GameObject* dropped = Object("/water_can");
    ASSERT_NE(dropped, nullptr) << "dropped where it was carried";
    auto* renderer = dropped->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    map.Gather({&engine->activeScene()});
    int hall = map.IndexOf(*Object("/Level1/Hall")->GetComponent<engine::Area>());
    EXPECT_EQ(map.AreasOf(engine::WorldBounds(*renderer)), std::uint64_t(1) << hall);
    AreaReach reach = Reach();
    EXPECT_FALSE(Reached(reach, "Kitchen")) << "the kitchen is behind the player";
    EXPECT_TRUE(map.Sees(reach, ViewProjection(), *renderer));
}

}  // namespace
