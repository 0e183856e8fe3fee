/*
 * Checks the small scripts that switch objects on or off when something enters a volume, when they
 * are enabled, or after a delay. AmbientTest supplies an empty scene and helpers to make volumes
 * and visitors; a test wires a script to its objects, walks visitors in and out, and looks at
 * which objects are active. CarTest adds a moving car and the volume that stops it, and its tests
 * call Build before anything else. The last test leaves references empty and expects reports in
 * the log while the remaining steps still run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/waypoint_follower.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "interaction/ambient_props.h"
#include "interaction/ambient_sounds.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::GameObject;
using engine::LogLevel;

// Volumes are real trigger colliders; visitors are small kinematic bodies
// moved into them, so entries come from the physics world.
class AmbientTest : public testing_support::EngineTest {
protected:
    void SetUp() override { engine->OpenScene(std::make_unique<engine::Scene>("Test")); }

    GameObject* Object(const std::string& name, bool active = true, GameObject* parent = nullptr) {
        auto* o = scene().CreateObject(name, parent);
        o->SetActive(active);
        return o;
    }
    // The box is 2 units wide, so it reaches 1 unit from its position on every side. A volume at x
    // = 20 starts at x = 19.
    GameObject* Volume(const std::string& name, glm::vec3 at) {
        auto* o = Object(name);
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = glm::vec3(2.0f);
        return o;
    }
    GameObject* Visitor(const std::string& name, const std::string& tag) {
        auto* o = Object(name);
        o->tag = tag;
        // Parked far below the volumes, which the tests place at y = 0 or higher. Being kinematic
        // and without gravity, the visitor stays where it is put instead of falling.
        o->transform().SetPosition({0, -50, 0});
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        o->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.5f);
        return o;
    }
    // The visitor jumps straight to the volume's centre, so it touches nothing on the way. The
    // frames after it give the physics world time to notice the overlap and report the entry.
    void Walk(GameObject* visitor, GameObject* into) {
        visitor->transform().SetPosition(into->transform().position());
        Frames(3);
    }
    // Needed before the same visitor can enter again: while it stays inside there is no new entry
    // to report.
    void WalkOut(GameObject* visitor) {
        visitor->transform().SetPosition({0, -50, 0});
        Frames(3);
    }
};

TEST_F(AmbientTest, SoundVolumesAnswerOnlyThePlayer) {
    struct Case {
        const char* name;
        // The state in which the sound must stay for strangers; the player's entry must turn it
        // into the opposite.
        bool soundStartsActive;
        // Adds the script and assigns its sound. It is a function because the three scripts are
        // different types with differently named fields.
        std::function<void(GameObject& volume, GameObject* sound)> place;
    };
    const Case cases[] = {
        {"breathing", false, [](GameObject& v, GameObject* s) { v.AddComponent<breathing>()->BreathingSound = s; }},
        {"swingsoundOff", true, [](GameObject& v, GameObject* s) { v.AddComponent<swingsoundOff>()->SwingSound = s; }},
        {"SpiderSound", false, [](GameObject& v, GameObject* s) { v.AddComponent<SpiderSound>()->InsectSound = s; }},
    };
    float x = 0;
    // The volumes end up at x = 10, 20 and 30. At 2 units wide they do not overlap, so a visitor
    // to one cannot set off another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* volume = Volume(std::string(c.name) + "Volume", {x += 10, 0, 0});
        GameObject* sound = Object(std::string(c.name) + "Sound", c.soundStartsActive);
        c.place(*volume, sound);
        // Strangers go first, while the sound is still in its starting state; after the player's
        // entry a change made by them could pass unnoticed.
        for (const char* tag : {"Untagged", "Enemy"}) {
            GameObject* stranger = Visitor(std::string("Stranger") + tag, tag);
            Walk(stranger, volume);
            WalkOut(stranger);
            EXPECT_EQ(sound->activeSelf(), c.soundStartsActive) << tag;
        }
        GameObject* player = Visitor("Player", "Player");
        Walk(player, volume);
        EXPECT_EQ(sound->activeSelf(), !c.soundStartsActive);
        WalkOut(player);
        // A script that toggled the sound would put it back on this second entry.
        Walk(player, volume);
        EXPECT_EQ(sound->activeSelf(), !c.soundStartsActive) << "a second entry keeps the change";
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AmbientTest, EveryBreathEndsFiveSecondsAfterItsOwnEntry) {
    GameObject* volume = Volume("Corner", {0, 0, 0});
    GameObject* sound = Object("BreathingSound", false);
    volume->AddComponent<breathing>()->BreathingSound = sound;
    GameObject* player = Visitor("Player", "Player");

    Walk(player, volume);  // first breath, t ~ 0
    WalkOut(player);
    Seconds(2.0f);
    // The first breath ends at about 5 s and this one at about 7.1 s. The second entry neither
    // cancels nor puts off the first ending, so the sound stops at 5 s although the later breath
    // is only three seconds old.
    Walk(player, volume);  // second breath, t ~ 2.1
    EXPECT_TRUE(sound->activeSelf());
    Seconds(2.6f);
    EXPECT_TRUE(sound->activeSelf()) << "t ~ 4.8";
    Seconds(0.4f);
    EXPECT_FALSE(sound->activeSelf()) << "the first BreathOff silences it";
    Seconds(2.5f);
    EXPECT_FALSE(sound->activeSelf()) << "the second finds it silent";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AmbientTest, EnablingSwitchesWolfOverRadioAndOpensTheGate) {
    GameObject* wolf = Object("Wolf", false);
    GameObject* radio = Object("Radio");
    GameObject* left = Object("LeftWing");
    GameObject* right = Object("RightWing");
    // Starts inactive so that the references below are in place before the scripts are first
    // enabled.
    GameObject* holder = Object("Story", false);
    auto* wolfSound = holder->AddComponent<WolfSound>();
    wolfSound->WolfSound_ = wolf;
    wolfSound->RadioSound = radio;
    auto* gate = holder->AddComponent<gateoff>();
    gate->LeftSide = left;
    gate->RightSide = right;
    Frames(1);
    EXPECT_TRUE(radio->activeSelf() && left->activeSelf() && right->activeSelf()) << "nothing before enabling";

    // Everything is put back at the end of a pass, so the second one succeeds only if the scripts
    // act on each enabling and not just on the first. No frame is run before the checks: the
    // switch has to happen within SetActive itself.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        holder->SetActive(true);
        EXPECT_TRUE(wolf->activeSelf());
        EXPECT_FALSE(radio->activeSelf());
        EXPECT_FALSE(left->activeSelf() || right->activeSelf());
        holder->SetActive(false);
        for (auto* o : {radio, left, right}) o->SetActive(true);
        wolf->SetActive(false);
    }
}

// A car driving along +x, its tyres part of its body, and a stopper volume.
class CarTest : public AmbientTest {
protected:
    // These stay null or empty until Build has run.
    GameObject* car = nullptr;
    engine::WaypointFollower* follower = nullptr;
    std::vector<GameObject*> tyres;
    GameObject *newTyre = nullptr, *carBreak = nullptr, *wolf = nullptr, *stopper = nullptr;

    // The car starts at the origin and drives towards x = 100 at 10 units a second. The caller's
    // position for the stopper decides whether the car meets it: on the x axis it does, well above
    // it does not.
    void Build(glm::vec3 stopperAt) {
        GameObject* a = Object("A");
        GameObject* b = Object("B");
        b->transform().SetPosition({100, 0, 0});
        car = Object("Car");
        follower = car->AddComponent<engine::WaypointFollower>();
        follower->waypoints = {a, b};
        follower->speed = 10;
        // Without looping the car has one direction of travel, so its x position tells how far it
        // has come.
        follower->loop = false;
        car->AddComponent<engine::Rigidbody>()->isKinematic = true;
        car->AddComponent<engine::BoxCollider>()->size = {2, 1, 1};
        tyres = {Object("Tyre0", true, car), Object("Tyre1", true, car)};
        for (auto* tyre : tyres) tyre->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.5f);
        newTyre = Object("NewTyre", false);
        carBreak = Object("CarBreak", false);
        wolf = Object("WolfHowl");
        stopper = Volume("Stopper", stopperAt);
        auto* stop = stopper->AddComponent<stoper>();
        stop->Tyres = tyres;
        stop->NewTyre = newTyre;
        stop->Car = car;
        stop->CarBreak = carBreak;
        stop->wolfsound = wolf;
    }
    void ExpectStopped() {
        EXPECT_FALSE(follower->enabled());
        for (auto* tyre : tyres) EXPECT_FALSE(tyre->activeSelf());
        EXPECT_TRUE(newTyre->activeSelf());
        EXPECT_TRUE(carBreak->activeSelf());
        EXPECT_FALSE(wolf->activeSelf());
        glm::vec3 stoppedAt = car->transform().position();
        // A follower still at work would carry the car about 10 units in this second, so exact
        // equality is a fair test.
        Seconds(1.0f);
        EXPECT_EQ(car->transform().position(), stoppedAt) << "the car stays where it stopped";
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
};

TEST_F(CarTest, AnyColliderStopsTheCarAndSwapsTheTyres) {
    // At y = 20 the stopper is out of the car's way, so whatever stops the car must come from the
    // crate.
    Build({0, 20, 0});
    Seconds(0.5f);
    ASSERT_GT(car->transform().position().x, 1.0f) << "the car drives while its follower is on";
    GameObject* crate = Visitor("Crate", "Untagged");  // not the car
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        Walk(crate, stopper);
        WalkOut(crate);
        ExpectStopped();
    }
}

// The tyres leave the car's body in the middle of its own entry.
TEST_F(CarTest, CarStopsAtTheStopperOnItsPath) {
    Build({20, 0, 0});
    // Left alone, the car would be at about x = 30 by now.
    Seconds(3.0f);
    const float x = car->transform().position().x;
    // The car is 2 long, so its front touches the volume's near face at x = 19 when its centre is
    // at 18. The unit above that leaves room for the frames it takes to notice the entry.
    EXPECT_TRUE(x >= 18.0f && x < 19.0f) << x << ": its front just inside the volume";
    ExpectStopped();
}

TEST_F(AmbientTest, CageAnswersOnlyTheDogsBody) {
    for (const char* name : {"Meat", "polySurface1"}) {
        SCOPED_TRACE(name);
        // Both passes log to the same place, so the count below would otherwise include the
        // earlier one.
        log.Clear();
        GameObject* cage = Object(std::string("cage_") + name);
        auto* cageBox = cage->AddComponent<engine::BoxCollider>();
        cageBox->SetEnabled(false);
        GameObject* detector = Volume(std::string("Detector_") + name, {0, 40, 0});
        detector->AddComponent<cagedetection>()->CageCollider = cage;
        // Both visitors carry the same tag and the same body, which leaves the name as the
        // difference the script can go by.
        GameObject* visitor = Visitor(name, "Untagged");
        Walk(visitor, detector);
        bool dog = std::string(name) == "polySurface1";
        EXPECT_EQ(cageBox->enabled(), dog);
        EXPECT_EQ(log.Count(LogLevel::Info, "its a dog"), dog ? 1 : 0);
        // The next detector stands at the same spot. Left active, this one would also meet the
        // next visitor, and the dog would be logged twice.
        detector->SetActive(false);
    }
}

TEST_F(AmbientTest, BloodShowsThreeSecondsIntoTheScene) {
    GameObject* blood = Object("BloodParticless", false);
    Object("BloodStarter")->AddComponent<BloodParticleStrats>()->BloodParticless = blood;
    // 2.9 s and then 3.1 s, one on each side of the moment the blood appears.
    Seconds(2.9f);
    EXPECT_FALSE(blood->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(blood->activeSelf());
}

TEST_F(AmbientTest, MissingReferencesAreReportedNotFatal) {
    GameObject* volume = Volume("Corner", {0, 0, 0});
    volume->AddComponent<breathing>();
    auto* stop = volume->AddComponent<stoper>();
    GameObject* tyre = Object("Tyre");
    // The empty entry comes second, so the report must name index 1, while the tyre at index 0
    // must still be switched off.
    stop->Tyres = {tyre, nullptr};
    stop->Car = Object("CarWithoutPath");
    GameObject* player = Visitor("Player", "Player");
    Walk(player, volume);
    // Runs past the five seconds of a breath, so the missing sound is met both when the breath
    // starts and when it ends; hence at least two reports.
    Seconds(5.5f);
    EXPECT_FALSE(tyre->activeSelf()) << "the rest of the steps still run";
    EXPECT_GE(LoggedContaining(LogLevel::Error, "BreathingSound has not been assigned"), 2);
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "WaypointFollower"), 1);
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "Tyres[1]"), 1);
}

}  // namespace
