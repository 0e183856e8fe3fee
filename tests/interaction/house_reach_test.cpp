/*
 * Checks where the levels put things, not how they play: listed objects and dealt spots must be
 * reachable on foot and visible from each house's entrance, listed rooms must join the navigation
 * mesh, and two animated props must answer their triggers. The tables say what to expect and the
 * fixture looks it up in the loaded gameplay scene. An object is found, whatever hides it is
 * opened, its support is probed, and a standing point is searched for. That search takes the feet
 * from the navigation mesh, the view from a physics ray and the walk from a path query. Rows of
 * one test share one scene, so what a row opens stays changed for the rows after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "interaction/open_close_controller.h"
#include "interaction/openable_controller.h"
#include "inventory/object_spawner.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::GameObject;

constexpr float kReach = 4.0f;  // from the player's feet to the object's origin
constexpr float kEye = 1.6f;    // the camera above the feet
// Slack shared by three checks: it is taken off the reach, it lengthens the view ray so that it
// does not end just short of the target's origin, and it sets how far above and below a box's
// bottom a support may lie.
constexpr float kMargin = 0.05f;

// How a player gets to see the object: some lie in something to open first,
// some are shown by a story step.
enum class Open { Nothing, Drawer, Cabinet, ToolBox, ShownLater };
// Things to pick up stand on something; switches, vents, locks and volumes do not.
enum class Rests { OnSomething, Mounted };

// One row is the set of expectations for one object. The name is looked for at any depth below the
// place, so it need not be a direct child.
struct StoryObject {
    int house;
    const char* place;  // the room or door under the level root that holds it
    const char* name;
    const char* tag;
    bool pickable;  // the hand takes it: a body of its own and the "Pickable" tag
    Rests rests;
    Open open;
};

// Order matters, because the rows run from top to bottom in one scene. CabinetDoor stands before
// perfume_01, whose row opens a door of that name, and tool_box_Cover stands before the garage's
// OriginalKey, whose row hides the cover. With either pair swapped, the earlier object would be
// checked after it had been moved or hidden.
const StoryObject kStory[] = {
    {1, "Hall", "SpiderCorner", "Spider", false, Rests::Mounted, Open::Nothing},
    {1, "LivingRoom", "Key", "Pickable", true, Rests::OnSomething, Open::Drawer},
    {1, "Kitchen", "Sink", "", false, Rests::OnSomething, Open::Nothing},
    {1, "Kitchen", "water_can", "Pickable", true, Rests::OnSomething, Open::Nothing},
    {1, "Bedroom", "hand_purs_01", "", false, Rests::OnSomething, Open::Drawer},
    {1, "Bedroom", "OriginalKey", "Pickable", true, Rests::OnSomething, Open::Nothing},
    {1, "Bathroom", "Skeleton", "Skeleton", false, Rests::OnSomething, Open::Nothing},
    {1, "BackDoor", "Lock", "", false, Rests::Mounted, Open::Nothing},
    {2, "Kitchen", "Sink", "", false, Rests::OnSomething, Open::Nothing},
    {2, "Kitchen", "water_can", "Pickable", true, Rests::OnSomething, Open::Nothing},
    {2, "Bedroom", "ID_02", "", false, Rests::OnSomething, Open::Drawer},
    {2, "Bathroom", "CabinetDoor", "", false, Rests::Mounted, Open::Nothing},
    {2, "Bathroom", "perfume_01", "", false, Rests::OnSomething, Open::Cabinet},
    {2, "Hall", "OriginalKey", "Pickable", true, Rests::OnSomething, Open::Nothing},
    {2, "BackDoor", "Lock", "", false, Rests::Mounted, Open::Nothing},
    {3, "LivingRoom", "Heater", "", false, Rests::Mounted, Open::Nothing},
    {3, "LivingRoom", "HeaterPipe", "", false, Rests::Mounted, Open::Nothing},
    {3, "LivingRoom", "Dustbin", "", false, Rests::OnSomething, Open::Nothing},
    {3, "Kitchen", "OriginalKey", "Pickable", true, Rests::OnSomething, Open::Drawer},
    {3, "CellarDoor", "Lock", "", false, Rests::Mounted, Open::Nothing},
    {4, "Kitchen", "Meat", "Pickable", true, Rests::OnSomething, Open::Nothing},
    {4, "BackRoom", "cage", "", false, Rests::Mounted, Open::Nothing},
    {4, "BackRoom", "Heater", "", false, Rests::Mounted, Open::Nothing},
    {4, "Garage", "tool_box_Cover", "", false, Rests::Mounted, Open::Nothing},
    {4, "Garage", "OriginalKey", "Pickable", true, Rests::OnSomething, Open::ToolBox},
    {4, "GarageBackDoor", "Lock", "", false, Rests::Mounted, Open::Nothing},
    {5, "BackBedroom", "GirlBodyZombie1", "", false, Rests::OnSomething, Open::Nothing},
    {5, "Chapel", "Coffin", "", false, Rests::OnSomething, Open::Nothing},
    {5, "Chapel", "PurifiedBody", "", false, Rests::OnSomething, Open::ShownLater},
    {5, "Chapel", "OriginalKey", "Pickable", true, Rests::OnSomething, Open::Nothing},
    {5, "BackDoor", "Lock", "", false, Rests::Mounted, Open::Nothing},
    {6, "LivingRoom", "Photo", "", false, Rests::OnSomething, Open::Nothing},
    {6, "LivingRoom", "OriginalKey", "Pickable", true, Rests::OnSomething, Open::Drawer},
    {6, "BackDoor", "Lock", "", false, Rests::Mounted, Open::Nothing},
    {7, "Graveyard", "PurifiedBody71", "", false, Rests::OnSomething, Open::Nothing},
    {7, "Graveyard", "coffinEnd", "", false, Rests::OnSomething, Open::Nothing},
    {7, "Graveyard", "coffinLid", "", false, Rests::OnSomething, Open::Nothing},
    {7, "Graveyard", "Photo", "", false, Rests::OnSomething, Open::Nothing},
};

// The rooms of each house and the half extents of their floors.
const std::map<int, std::vector<const char*>> kRooms = {
    {1, {"Hall", "LivingRoom", "DiningRoom", "Storeroom", "Kitchen", "Bedroom", "Bathroom"}},
    {2, {"Hall", "Kitchen", "Study", "Bedroom", "LivingRoom", "Bathroom", "Storeroom"}},
    {3, {"Hall", "LivingRoom", "Study", "Kitchen", "DiningRoom", "Bedroom", "Bathroom"}},
    {4, {"Hall", "Kitchen", "DiningRoom", "BackRoom", "LivingRoom", "Bedroom", "Garage"}},
    {5, {"Hall", "LivingRoom", "DiningRoom", "BackBedroom", "Kitchen", "Chapel", "Bathroom"}},
    {6, {"Hall", "LivingRoom", "Kitchen", "Bedroom", "DiningRoom", "Study", "Bathroom"}},
    {7, {"Graveyard", "Shed"}},
};
// The result holds half the width along x and, in its y member, half the depth along z, both in
// the place's own frame. Exact names are tried first, then any name containing "Door", then the
// common room size: "BackDoor" gives 0.7 by 0.3 and "Kitchen" gives 2.5 by 2.5.
glm::vec2 HalfExtents(const std::string& place) {
    static const std::map<std::string, glm::vec2> special = {
        {"Hall", {1.2f, 7.5f}}, {"Graveyard", {12.0f, 12.0f}}, {"Shed", {1.5f, 1.5f}}};
    if (auto it = special.find(place); it != special.end()) return it->second;
    if (place.find("Door") != std::string::npos) return {0.7f, 0.3f};
    return {2.5f, 2.5f};
}

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins, so a second object of the same name goes unnoticed. The starting object itself is not
// compared. Case counts, which is how the row for "cage" passes over the holder named "Cage".
GameObject* FindBelow(GameObject& at, const std::string& name) {
    for (const auto& child : at.children()) {
        if (child->name == name) return child.get();
        if (GameObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// The climb starts at the object itself, so a body of its own counts as well as one on an
// ancestor.
bool HasBodyAbove(GameObject& object) {
    for (GameObject* at = &object; at; at = at->parent())
        if (at->GetComponent<engine::Rigidbody>()) return true;
    return false;
}

// The gameplay scene with every house shown, so that the navigation mesh
// covers them all.
class HouseReachTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenFile("GamePlay"));
        Frames(1);
        for (int n = 1; n <= 7; ++n) Object(Level(n))->SetActive(true);
        Frames(2);
        // A fatal failure here keeps the test body from running, so a missing mesh shows up once
        // and not as a failed search for each row.
        ASSERT_TRUE(nav().hasNavMesh());
    }
    static std::string Level(int house) { return "/Level" + std::to_string(house); }
    engine::NavigationWorld& nav() { return engine->GetSystem<engine::NavigationWorld>(); }
    glm::vec3 Entrance(int house) { return Object(Level(house) + "/PlayerEntrance")->transform().position(); }

    // A path that stops short of its goal does not count, hence the test of its complete flag and
    // not of whether some path came back.
    bool Walkable(int house, const glm::vec3& to) { return nav().FindPath(Entrance(house), to).complete; }

    // The view from the eye strikes the target before anything else.
    static bool InView(const glm::vec3& feet, GameObject& target) {
        // The argument is a position of the feet; the eye is raised from it here. The ray aims at
        // the target's origin, not at the middle of its collider, so an origin hidden behind
        // something fails even if another part shows.
        glm::vec3 eye = feet + glm::vec3(0, kEye, 0);
        glm::vec3 towards = target.transform().position() - eye;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(eye, glm::normalize(towards), hit, glm::length(towards) + kMargin)) return false;
        // The collider struck must sit on the target object itself. One on its parent or child
        // counts as an obstacle.
        return hit.colliderObject() == &target;
    }

    // A point of the mesh, walked to from the house's entrance, from which
    // the target is in reach and in view.
    std::optional<glm::vec3> StandingPoint(int house, GameObject& target) {
        // Callers move, show and hide objects just before this, and the rays below need colliders
        // that match the transforms.
        engine::Physics::SyncTransforms();
        glm::vec3 at = target.transform().position();
        // The level root's height serves as the floor, so that probes for an object on a shelf
        // still start where feet would stand.
        glm::vec3 floor = Object(Level(house))->transform().position();
        // Rings run from 0.5 to 4.0 in steps of 0.25, which makes 15 rings of 32 points, at most
        // 480 probes. Small rings come first, so the point returned is from the nearest ring that
        // works.
        for (float radius = 0.5f; radius <= kReach; radius += 0.25f) {
            for (int step = 0; step < 32; ++step) {
                // Step 8 gives 8 * 6.2831853 / 32, about 1.571, a quarter turn: that probe lies
                // straight along +z from the target.
                float angle = float(step) * 6.2831853f / 32.0f;
                glm::vec3 probe(at.x + radius * std::cos(angle), floor.y, at.z + radius * std::sin(angle));
                auto feet = nav().SamplePosition(probe, 0.2f);
                // The reach is measured in three dimensions, so height uses some of it up. The
                // limit is 4.0 - 0.05 = 3.95; for an object 1.0 above the feet that leaves about
                // 3.82 across the floor.
                if (!feet || glm::distance(*feet, at) > kReach - kMargin) continue;
                // The ray goes first, so a path is only worked out for points that already see the
                // target.
                if (InView(*feet, target) && Walkable(house, *feet)) return feet;
            }
        }
        return std::nullopt;
    }

    // Brings the target into the state in which a player could see it. A failed ASSERT leaves only
    // this helper, and the calling test then goes on to its remaining checks.
    void OpenUp(GameObject& target, Open open) {
        switch (open) {
            case Open::Nothing:
                return;
            case Open::Drawer:
                ASSERT_NE(target.parent()->GetComponent<OpenableController>(), nullptr) << "lies in a drawer";
                target.parent()->GetComponent<OpenableController>()->Execute();
                break;
            case Open::Cabinet: {
                GameObject* door = target.parent()->Find("CabinetDoor");
                ASSERT_TRUE(door && door->GetComponent<OpenCloseController>()) << "lies in a cabinet";
                EXPECT_EQ(door->GetComponent<OpenCloseController>()->state, ObjectStates::Closed);
                door->GetComponent<OpenCloseController>()->Execute();
                break;
            }
            case Open::ToolBox: {
                GameObject* cover = target.parent()->Find("tool_box_Cover");
                ASSERT_NE(cover, nullptr) << "lies in the tool box";
                // InView adds the eye height to its first argument, so this looks from 1.6 above
                // the object and 0.3 to its side. The cover must be struck first, which shows that
                // it really hides what lies below.
                EXPECT_TRUE(InView(target.transform().position() + glm::vec3(0.3f, 0, 0), *cover));
                // Hiding the cover stands in for opening it, so the later view check does not
                // depend on how the lid moves.
                cover->SetActive(false);
                break;
            }
            case Open::ShownLater:
                EXPECT_FALSE(target.activeSelf()) << "hidden until its story step";
                target.SetActive(true);
                break;
        }
        // Gives a drawer or door time to move before rays are cast. Rows with nothing to open have
        // returned already and do not wait.
        Seconds(0.6f);
    }

    // Something lies just under the bottom of its box.
    void ExpectRests(GameObject& target) {
        auto* box = target.GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        // Taken in local space and then transformed, so the object's scale and rotation are
        // respected. With a centre at y 0.1 and a height of 0.2 the bottom falls at local y 0.
        glm::vec3 bottom = target.transform().TransformPoint(box->center - glm::vec3(0, box->size.y / 2, 0));
        target.SetActive(false);  // the ray would start inside it
        engine::Physics::SyncTransforms();
        engine::RaycastHit hit;
        // The ray starts 0.05 above the bottom and is 0.1 long, so it accepts a support from 0.05
        // above to 0.05 below it. An object sunk slightly into a shelf passes, and one floating
        // higher than that fails.
        EXPECT_TRUE(engine::Physics::Raycast(bottom + glm::vec3(0, kMargin, 0), {0, -1, 0}, hit, 2 * kMargin))
            << "stands on something";
        // StandingPoint needs the object active again, since its ray has to strike this very
        // collider.
        target.SetActive(true);
    }
};

TEST_F(HouseReachTest, StoryObjectsLieWhereThePlanPutsThemWithinReachOfTheFrontDoor) {
    for (const StoryObject& entry : kStory) {
        SCOPED_TRACE("house " + std::to_string(entry.house) + " " + entry.place + " " + entry.name);
        GameObject* place = Object(Level(entry.house) + "/" + entry.place);
        ASSERT_NE(place, nullptr);
        GameObject* target = FindBelow(*place, entry.name);
        ASSERT_NE(target, nullptr);
        ASSERT_NE(target->parent(), nullptr);
        EXPECT_NE(target->GetComponent<engine::BoxCollider>(), nullptr);
        if (*entry.tag) {
            EXPECT_TRUE(target->CompareTag(entry.tag));
        }
        // Works both ways: a pickable row must have a body of its own, and any other row must have
        // none.
        EXPECT_EQ(target->GetComponent<engine::Rigidbody>() != nullptr, entry.pickable);
        // Named targets are matched as the struck body: no other body above them.
        if (!entry.pickable) {
            EXPECT_FALSE(HasBodyAbove(*target));
        }
        // Measured in the place's own frame, so a rotated room needs no special case, and before
        // OpenUp, which may move the object along with its drawer.
        glm::vec3 local = place->transform().InverseTransformPoint(target->transform().position());
        glm::vec2 half = HalfExtents(entry.place);
        EXPECT_TRUE(std::abs(local.x) <= half.x && std::abs(local.z) <= half.y) << "inside its room";
        OpenUp(*target, entry.open);
        if (entry.rests == Rests::OnSomething) ExpectRests(*target);
        EXPECT_TRUE(StandingPoint(entry.house, *target)) << "reached on foot and seen";
    }
}

// Wherever the spawner deals a house's objects, each is found on foot.
TEST_F(HouseReachTest, EveryDealtSpotIsReachedOnFootFromTheFrontDoor) {
    auto* spawner = scene().FindObjectOfType<ObjectSpawner>(true);
    ASSERT_NE(spawner, nullptr);
    for (size_t h = 0; h < spawner->house.size(); ++h) {
        // The list counts from 0 and the levels from 1, so index 0 belongs to "/Level1".
        int house = int(h) + 1;
        // One at a time, so that none stands in another's way.
        for (const ObjectData& entry : spawner->house[h].objectData) entry.obj->SetActive(false);
        for (const ObjectData& entry : spawner->house[h].objectData) {
            entry.obj->SetActive(true);
            // The same list supplies both the objects and the spots, so each object is tried on
            // each spot: three entries make nine placements.
            for (const ObjectData& spot : spawner->house[h].objectData) {
                SCOPED_TRACE("house " + std::to_string(house) + " " + entry.obj->name + " on " +
                             spot.objPosition->path());
                // Searching backwards from position 0 is a prefix test. The slash at the end keeps
                // a longer level number from matching a shorter one.
                EXPECT_TRUE(spot.objPosition->path().rfind(Level(house) + "/", 0) == 0);
                entry.obj->transform().SetPosition(spot.objPosition->transform().position());
                ExpectRests(*entry.obj);
                EXPECT_TRUE(StandingPoint(house, *entry.obj)) << "reached on foot and seen";
            }
            entry.obj->SetActive(false);
        }
    }
}

TEST_F(HouseReachTest, TheNavigationMeshJoinsEveryRoomToTheFrontDoor) {
    for (const auto& [house, rooms] : kRooms) {
        for (const char* room : rooms) {
            SCOPED_TRACE("house " + std::to_string(house) + " " + room);
            GameObject* holder = Object(Level(house) + "/" + room);
            ASSERT_NE(holder, nullptr);
            // The closest point may lie in a neighbouring room if this one has no mesh. That is
            // why the bounds are checked next, before the walk: a point at local x 2.7 in a room
            // of half width 2.5 fails.
            auto point = nav().ClosestPoint(holder->transform().position());
            ASSERT_TRUE(point);
            glm::vec3 local = holder->transform().InverseTransformPoint(*point);
            glm::vec2 half = HalfExtents(room);
            EXPECT_TRUE(std::abs(local.x) < half.x && std::abs(local.z) < half.y) << "the mesh covers the room";
            EXPECT_TRUE(Walkable(house, *point));
        }
    }
}

// The lid and the cage door move as the story's triggers ask.
TEST_F(HouseReachTest, CageDoorAndCoffinLidAnswerTheirTriggers) {
    GameObject* door = Object("/Level4/BackRoom/Cage/door");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->parent()->Find("cage"), nullptr) << "the cage target beside its door";
    EXPECT_TRUE(door->parent()->Find("cage")->GetComponent<engine::BoxCollider>());
    auto* cage = door->GetComponent<engine::Animator>();
    ASSERT_NE(cage, nullptr);
    cage->SetTrigger("Open");
    Seconds(0.6f);
    EXPECT_EQ(cage->currentState(), "Opened");
    // Sent once the door has reached Opened, so both directions of the movement are covered.
    cage->SetTrigger("Close");
    Seconds(0.6f);
    EXPECT_EQ(cage->currentState(), "Closed");

    GameObject* lid = Object("/Level7/Graveyard/Grave/coffinLid");
    ASSERT_TRUE(lid && lid->GetComponent<engine::Animator>());
    lid->GetComponent<engine::Animator>()->SetTrigger("Close");
    Seconds(1.2f);
    EXPECT_EQ(lid->GetComponent<engine::Animator>()->currentState(), "Closed");
    glm::vec3 coffin = Object("/Level7/Graveyard/Grave/coffinEnd")->transform().position();
    // Height is left out, because the lid's origin need not be level with the coffin's; what
    // counts is that the two line up across the ground.
    EXPECT_LT(glm::distance(glm::vec2(lid->transform().position().x, lid->transform().position().z),
                            glm::vec2(coffin.x, coffin.z)),
              0.05f)
        << "closed over the coffin";
}

}  // namespace
