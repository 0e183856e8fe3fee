/*
 * Tests how ObjectSpawner deals the objects of each group over the markers of that group. Build
 * makes a house, records where each object was authored and starts the scene, which already makes
 * the first deal; RandomizeObjPos makes further ones. ExpectDealt then checks the rules that hold
 * after any deal of complete entries, whatever was drawn. Tests that need a known result seed the
 * shared generator first, and the last ones cover scene files and entries that lack a marker or an
 * object.
 */
#include "inventory/object_spawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "engine/core/random.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::GameObject;
using engine::LogLevel;

// A house with groups of objects, each marker authored as a child of its own
// object, as level designers place them.
class ObjectSpawnerTest : public testing_support::EngineTest {
protected:
    // One flat list across the groups: with sizes {3, 0, 4} the first object of the third group
    // has spots[3]. Build only appends, so a test that builds again must clear it first.
    std::vector<glm::vec3> spots;                // authored world spots, in entry order
    std::map<GameObject*, glm::quat> rotations;  // authored world rotations
    ObjectSpawner* spawner = nullptr;
    GameObject* houseRoot = nullptr;

    // `author` may change the spawner and its objects before the scene starts.
    void Build(const std::vector<int>& groupSizes, const std::function<void()>& author = {}) {
        auto scene = std::make_unique<engine::Scene>("Test");
        houseRoot = scene->CreateObject("House");
        // Moved and turned, so that local and world coordinates differ and mixing them up shows in
        // the position checks.
        houseRoot->transform().localPosition = {100, 0, 0};
        houseRoot->transform().SetLocalEulerAngles({0, 90, 0});
        spawner = scene->CreateObject("Spawner")->AddComponent<ObjectSpawner>();
        for (int g = 0; g < int(groupSizes.size()); ++g) {
            HouseObjects group;
            for (int i = 0; i < groupSizes[g]; ++i) {
                auto* obj = scene->CreateObject("Obj" + std::to_string(g) + "_" + std::to_string(i), houseRoot);
                // Objects stand 3 apart and groups 1 above each other, so no two share a spot.
                // Object 2 of group 1 is at (6, 1, 0) within the house.
                obj->transform().localPosition = {float(i) * 3, float(g), 0};
                // Each object in a group gets its own angle, so one that takes over the rotation
                // of its marker is noticed.
                obj->transform().SetLocalEulerAngles({0, 20.0f * float(i), 0});
                rotations[obj] = obj->transform().rotation();
                auto* marker = scene->CreateObject("Marker", obj);
                // A marker left here would be about 7 units from its spot, far beyond the 1e-4
                // that ExpectDealt allows.
                marker->transform().localPosition = {0.5f, 7, 0.5f};  // off the spot on purpose
                spots.push_back(obj->transform().position());
                group.objectData.push_back({obj, marker});
            }
            spawner->house.push_back(group);
        }
        // Runs once the entries exist but before the scene starts. Changes made after Build
        // returns would come too late for the first deal.
        if (author) author();
        engine->OpenScene(std::move(scene));
        Frames(1);
    }

    ObjectData& Entry(int group, int index) { return spawner->house[group].objectData[index]; }

    // Every object stands on a marker of its group, one each, as its child;
    // the markers stay on the authored spots, beside the objects.
    void ExpectDealt() {
        // Runs on across the groups and steps once for each entry, matching the order in which
        // Build filled `spots`.
        size_t spot = 0;
        for (auto& group : spawner->house) {
            std::set<GameObject*> usedMarkers;
            for (auto& entry : group.objectData) {
                // Build made the marker a child of its object, so finding it under the house shows
                // that it was detached. Otherwise it would travel along when the object is dealt
                // elsewhere.
                ASSERT_EQ(entry.objPosition->parent(), houseRoot) << entry.obj->name;
                EXPECT_NEAR(glm::distance(entry.objPosition->transform().position(), spots[spot++]), 0.0f, 1e-4f);
                GameObject* marker = entry.obj->parent();
                EXPECT_NEAR(glm::distance(entry.obj->transform().position(), marker->transform().position()), 0.0f,
                            1e-4f);
                EXPECT_TRUE(usedMarkers.insert(marker).second) << "two objects on one marker";
                // A quaternion and its negative describe the same rotation, so the absolute value
                // of the dot product is what must be 1.
                EXPECT_NEAR(std::abs(glm::dot(entry.obj->transform().rotation(), rotations[entry.obj])), 1.0f, 1e-4f)
                    << entry.obj->name << " keeps its world rotation";
                EXPECT_TRUE(std::any_of(group.objectData.begin(), group.objectData.end(),
                                        [&](const ObjectData& d) { return d.objPosition == marker; }))
                    << entry.obj->name << " left its group";
            }
        }
    }
};

TEST_F(ObjectSpawnerTest, DealsEachGroupOverItsOwnMarkers) {
    // A lone object, an ordinary group, and an empty group between two filled ones, which must not
    // shift the groups after it.
    for (auto sizes : std::vector<std::vector<int>>{{1}, {5}, {3, 0, 4}}) {
        SCOPED_TRACE(::testing::PrintToString(sizes));
        // Without this the second round would compare its markers with the spots of the first.
        // `rotations` needs no clearing, as Build overwrites the entry of each object it makes.
        spots.clear();
        Build(sizes);
        ExpectDealt();
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(ObjectSpawnerTest, GroupOfOneStaysOnItsOwnSpot) {
    Build({1});
    auto& entry = spawner->house[0].objectData[0];
    EXPECT_EQ(entry.obj->parent(), entry.objPosition);
    EXPECT_NEAR(glm::distance(entry.obj->transform().position(), spots[0]), 0.0f, 1e-4f);
}

TEST_F(ObjectSpawnerTest, SecondDealUsesTheSameSpots) {
    Build({6});
    // These deals start from objects that already stand on markers, so a marker that moved with an
    // object, or drifted a little each time, would show here.
    for (int deal = 0; deal < 3; ++deal) {
        spawner->RandomizeObjPos();
        ExpectDealt();
    }
}

TEST_F(ObjectSpawnerTest, SeededGeneratorGivesARepeatableDeal) {
    Build({8});
    auto deal = [&] {
        // Seeding inside the lambda restarts the sequence, so both calls draw from the same state.
        engine::Random::Seed(99);
        return spawner->GetRandomNumbers(0, 8);
    };
    std::vector<int> first = deal();
    EXPECT_EQ(first, deal());
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, a full draw of 8 must be 0 to 7, so no index is missing or repeated.
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// Length of each of the object's own axes in the world.
glm::vec3 SizeOf(const GameObject& object) {
    const engine::Transform& t = object.transform();
    const glm::vec3 origin = t.position();
    return {glm::distance(t.TransformPoint({1, 0, 0}), origin), glm::distance(t.TransformPoint({0, 1, 0}), origin),
            glm::distance(t.TransformPoint({0, 0, 1}), origin)};
}

TEST_F(ObjectSpawnerTest, SeededDealMovesObjectsAsDrawn) {
    Build({12});
    std::set<std::vector<GameObject*>> arrangements;
    for (std::uint64_t seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        spawner->RandomizeObjPos();
        ExpectDealt();
        // The same seed replays the draw that the deal just made. This works only as long as
        // RandomizeObjPos takes nothing else from the generator before that draw.
        engine::Random::Seed(seed);
        const std::vector<int> drawn = spawner->GetRandomNumbers(0, 12);
        ASSERT_EQ(drawn.size(), 12u);
        std::vector<GameObject*> markers;
        int moved = 0;
        for (int i = 0; i < 12; ++i) {
            markers.push_back(Entry(0, i).obj->parent());
            // Object i goes to the marker of entry drawn[i]: if drawn[0] is 7, object 0 stands on
            // the marker authored for object 7.
            EXPECT_EQ(markers.back(), Entry(0, drawn[i]).objPosition) << "object " << i;
            // Adds 1 for each object that is not on its own marker. A deal that leaves all of them
            // in place would satisfy ExpectDealt but fails below.
            moved += markers.back() != Entry(0, i).objPosition;
        }
        EXPECT_GT(moved, 0);
        arrangements.insert(markers);
    }
    // The set merges equal arrangements, so four entries mean that each seed gave a different
    // deal.
    EXPECT_EQ(arrangements.size(), 4u);
}

TEST_F(ObjectSpawnerTest, GetRandomNumbersDrawsFromTheWholeGroup) {
    Build({8});
    std::set<int> drawn;
    for (std::uint64_t seed : {1, 2, 3, 4, 5}) {
        engine::Random::Seed(seed);
        for (int n : spawner->GetRandomNumbers(0, 3)) drawn.insert(n);
    }
    // The last element of the set is the largest index drawn. If three numbers were drawn from the
    // first three entries alone, it could not exceed 2.
    EXPECT_GE(*drawn.rbegin(), 3) << "indexes beyond objectLength are drawn too";
}

TEST_F(ObjectSpawnerTest, PlacedObjectsKeepTheirWorldSize) {
    std::map<GameObject*, glm::vec3> sizes;
    Build({6}, [&] {
        for (int i = 0; i < 6; ++i) {
            // Object 2 gets scale (1.5, 0.5, 2) and its marker (2, 2.25, 3). An object that kept
            // its local scale under that marker would grow to (3, 1.125, 6), so the deal has to
            // make up for the scale of the marker.
            Entry(0, i).obj->transform().localScale = glm::vec3(1.0f + 0.25f * float(i), 0.5f, 2.0f);
            Entry(0, i).objPosition->transform().localScale = glm::vec3(2.0f, 0.25f + float(i), 3.0f);
            // Measured before the scene starts, while the object still hangs directly under the
            // unscaled house.
            sizes[Entry(0, i).obj] = SizeOf(*Entry(0, i).obj);
        }
    });
    for (int deal = 0; deal < 3; ++deal) {
        // Round 0 checks the deal made when the scene started.
        if (deal > 0) spawner->RandomizeObjPos();
        ExpectDealt();
        for (auto& [object, size] : sizes) {
            const glm::vec3 now = SizeOf(*object);
            for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(now[axis], size[axis], 1e-4f) << object->name;
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ObjectSpawnerTest, GetRandomNumbersRefusesWhatCannotBeDrawn) {
    Build({3});
    struct Case {
        int houseIndex, objectLength;
        size_t expectedCount;
        bool error;
    };
    // The group has 3 entries. Asking for 4 gives the 3 there are and an error, and the houses 1
    // and -1 do not exist, so they give nothing and an error. A length of 0 or -2 gives nothing
    // without an error.
    for (auto c : {Case{0, 0, 0, false}, Case{0, 2, 2, false}, Case{0, 4, 3, true}, Case{1, 1, 0, true},
                   Case{-1, 1, 0, true}, Case{0, -2, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.houseIndex) + "/" + std::to_string(c.objectLength));
        log.Clear();
        // A copy of the whole generator state. Comparing it afterwards shows that a refused
        // request leaves the random sequence where it was.
        const auto generatorBefore = engine::Random::Generator();
        std::vector<int> numbers = spawner->GetRandomNumbers(c.houseIndex, c.objectLength);
        if (c.expectedCount == 0) {
            EXPECT_TRUE(generatorBefore == engine::Random::Generator()) << "nothing drawn";
        }
        EXPECT_EQ(numbers.size(), c.expectedCount);
        // A set drops duplicates, so equal sizes mean that no index was drawn twice.
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size());
        for (int n : numbers) EXPECT_TRUE(n >= 0 && n < 3);
        EXPECT_EQ(log.Count(LogLevel::Error) > 0, c.error);
    }
}

TEST_F(ObjectSpawnerTest, LoadsGroupsFromASceneFile) {
    // Each marker is authored under its own object, and both must turn up directly under the room
    // after the deal.
    OpenJson(R"({ "objects": [
        { "name": "Room", "children": [
            { "name": "Vase", "position": [1, 0, 0], "children": [ { "name": "VaseSpot" } ] },
            { "name": "Candle", "position": [4, 0, 0], "children": [ { "name": "CandleSpot" } ] } ] },
        { "name": "Spawner", "components": [ { "type": "ObjectSpawner", "fields": { "house": [ { "objectData": [
            { "obj": "/Room/Vase", "objPosition": "/Room/Vase/VaseSpot" },
            { "obj": "/Room/Candle", "objPosition": "/Room/Candle/CandleSpot" } ] } ] } } ] } ] })");
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Looked up by name, because the path of an object changes with the marker it is dealt to.
    GameObject* vase = scene().Find("Vase");
    GameObject* candle = scene().Find("Candle");
    ASSERT_TRUE(vase && candle);
    EXPECT_TRUE(Object("/Room/VaseSpot") && Object("/Room/CandleSpot"));
    std::set<std::string> markers{vase->parent()->name, candle->parent()->name};
    // Either object may be on either marker, so only the pair of names is compared.
    EXPECT_EQ(markers, (std::set<std::string>{"VaseSpot", "CandleSpot"}));
}

TEST_F(ObjectSpawnerTest, EntryWithoutMarkerIsReportedAndSkipped) {
    auto scene = std::make_unique<engine::Scene>("Test");
    auto* obj = scene->CreateObject("Lonely");
    spawner = scene->CreateObject("Spawner")->AddComponent<ObjectSpawner>();
    spawner->house.push_back(HouseObjects{{ObjectData{obj, nullptr}}});
    engine->OpenScene(std::move(scene));
    Frames(1);
    EXPECT_GE(LoggedContaining(LogLevel::Error, "objPosition"), 1);
    // Lonely was created at the root and must still be there, without a parent.
    EXPECT_EQ(obj->parent(), nullptr);
}

// An entry without a marker, and one without an object, take no part in the
// deal: nothing lands on their spots and the others still get one spot each.
TEST_F(ObjectSpawnerTest, IncompleteEntriesStayOutOfTheDraw) {
    GameObject* withoutMarker = nullptr;
    GameObject* unlisted = nullptr;
    Build({6}, [&] {
        // Both objects are kept here first, as the entries are about to lose a pointer. The marker
        // of entry 1 and the object of entry 4 stay in the scene; just the entries no longer name
        // them.
        withoutMarker = Entry(0, 1).obj;
        unlisted = Entry(0, 4).obj;
        Entry(0, 1).objPosition = nullptr;
        Entry(0, 4).obj = nullptr;
    });
    EXPECT_GE(LoggedContaining(LogLevel::Error, "house[0].objectData[1] has no objPosition"), 1);
    // The space after "obj" keeps this from matching the message about a missing objPosition.
    EXPECT_GE(LoggedContaining(LogLevel::Error, "house[0].objectData[4] has no obj "), 1);
    for (int deal = 0; deal < 8; ++deal) {
        SCOPED_TRACE(deal);
        // The first round looks at the deal made at the start, the other seven at deals with seeds
        // 1 to 7.
        if (deal > 0) {
            engine::Random::Seed(std::uint64_t(deal));
            spawner->RandomizeObjPos();
        }
        EXPECT_EQ(withoutMarker->parent(), houseRoot);
        // With a single group, the index into `spots` is the same as the entry index.
        EXPECT_NEAR(glm::distance(withoutMarker->transform().position(), spots[1]), 0.0f, 1e-4f);
        std::set<GameObject*> usedMarkers;
        // The four complete entries, whose objects must share out exactly their own four markers.
        for (int i : {0, 2, 3, 5}) {
            GameObject* marker = Entry(0, i).obj->parent();
            EXPECT_TRUE(marker == Entry(0, 0).objPosition || marker == Entry(0, 2).objPosition ||
                        marker == Entry(0, 3).objPosition || marker == Entry(0, 5).objPosition)
                << Entry(0, i).obj->name << " is not on a complete entry's marker";
            EXPECT_TRUE(usedMarkers.insert(marker).second) << "two objects on one marker";
            // Authored spots are 3 apart, so an object closer than 0.1 to either of these two
            // would have landed on a spot that is still taken.
            for (GameObject* alone : {withoutMarker, unlisted})
                EXPECT_GT(glm::distance(Entry(0, i).obj->transform().position(), alone->transform().position()), 0.1f)
                    << Entry(0, i).obj->name << " stands on " << alone->name;
        }
    }
}

}  // namespace
