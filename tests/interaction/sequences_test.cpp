/*
 * Tests the timed sequences of Interact: the door trap, the sound zones, the burning of the dog
 * and the purification of the body. For traps and zones the player stands still and a trigger
 * volume is moved over it; the other two start with a tap on the action button. Each test notes
 * the game time at the start and checks the state shortly before and after a delay runs out.
 * Levels, doors and props must be set before the volume is entered, since the trap reads them when
 * it springs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/image.h"
#include "game/game_manager.h"
#include "tests/interaction/interact_fixture.h"

namespace {
using engine::GameObject;
using engine::LogLevel;
using interact_test::InteractTest;
using Triggers = std::vector<std::string>;

const std::string kFirstLock = "Oh no! door got locked. Find a way to get out";
const std::string kLockedAgain = "Not Again! door got locked. Find a way to get out";

// The player's capsule walks into real trigger volumes; every sound and
// effect the sequences switch is a plain object of its own.
class SequenceTest : public InteractTest {
protected:
    // The capsule is what the trigger volumes detect, so tests that enter a volume start here,
    // while those that only tap buttons use Open.
    void OpenPlayer() {
        Open();
        auto* capsule = Object("/Player")->AddComponent<engine::CharacterController>();
        capsule->center = {0, 1, 0};
        capsule->radius = 0.4f;
        // Every field gets an object of its own, though all share one name, so switching one sound
        // cannot be mistaken for switching another.
        for (GameObject* Interact::*field :
             {&Interact::DoorCloseSound, &Interact::AfterDoorCloseSound, &Interact::WalkingSound,
              &Interact::FirstHouseOut, &Interact::BloodParticless, &Interact::SkeletonSound})
            interact().*field = Prop("Field");
    }
    // Inactive by default, because most checks wait for a sequence to switch the object on.
    GameObject* Prop(const std::string& name, bool active = false) {
        GameObject* o = scene().CreateObject(name);
        o->SetActive(active);
        return o;
    }
    // A trigger volume off to the side, until Enter moves it over the player.
    GameObject* Volume(const std::string& name, const std::string& tag = "Untagged") {
        // A trap is recognised by its name and a sound zone by its tag, so callers pass one or the
        // other.
        GameObject* o = scene().CreateObject(name, Room());
        o->tag = tag;
        o->transform().localPosition = kAside;
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {2.0f, 2.0f, 0.6f};
        return o;
    }
    // Frames until the entry has been seen; returns the game time it was.
    float Enter(GameObject* volume, const std::function<bool()>& seen) {
        // Centred on the capsule, whose middle is also one unit above the ground.
        volume->transform().localPosition = {0, 1, 0};
        // The entry may take a few frames to be noticed. Stopping at the first frame that shows it
        // keeps the returned time close to the real start of the delays.
        for (int frame = 0; frame < 4 && !seen(); ++frame) Frames(1);
        EXPECT_TRUE(seen()) << volume->name << " entered";
        return engine::Time::time();
    }
    float EnterTrap(GameObject* trap) {
        // A trap that springs switches itself off, and that is the sign waited for. At level 7 it
        // never does, so this helper does not suit that level.
        return Enter(trap, [trap] { return !trap->activeSelf(); });
    }
    void Leave(GameObject* volume) {
        volume->transform().localPosition = kAside;
        // The frames let the exit register; otherwise moving the volume back would not count as a
        // new entry.
        Frames(3);
    }
    // Runs on to `seconds` of game time after `since`.
    void At(float since, float seconds) {
        while (engine::Time::time() < since + seconds) Frames(1);
    }
    bool On(GameObject* Interact::*field) { return (interact().*field)->activeSelf(); }
    static Triggers Fired(GameObject* o) { return o->GetComponent<engine::Animator>()->firedTriggers(); }
    int Remaining() { return GameManager::Instance().Objectives; }

    static constexpr glm::vec3 kAside{20, 1, 0};
};

TEST_F(SequenceTest, TheFirstHouseTrapLocksBothDoorsOnce) {
    OpenPlayer();
    SetLevel(1, 5);
    // One door stands open and one is shut, to show that both end up locked but only the open one
    // is animated.
    DoorController* open = Door(20, DoorStates::OpenedRight, {1});
    DoorController* shut = Door(25, DoorStates::Closed, {1});
    interact().doors1 = {open, shut};
    GameObject* trap = Volume("DoorCloseTrigger");
    const float entered = EnterTrap(trap);
    EXPECT_EQ(open->state, DoorStates::Locked);
    EXPECT_EQ(shut->state, DoorStates::Locked);
    EXPECT_EQ(Fired(&open->gameObject()), Triggers{"RotateDoorRightClose"}) << "the open one swings shut";
    EXPECT_EQ(Fired(&shut->gameObject()), Triggers{});
    EXPECT_EQ(LastMessage(), kFirstLock);
    Leave(trap);
    // The volume returns to the player, but it was switched off when it sprang, so the message
    // count must still be one after ten seconds.
    trap->transform().localPosition = {0, 1, 0};
    At(entered, 10.0f);
    EXPECT_EQ(MessagesSent(), 1) << "fires once";
    EXPECT_FALSE(trap->activeSelf());
}

// Every level schedules the blood; only levels 1 to 6 have a trap to spring.
TEST_F(SequenceTest, EachLevelsTrapSaysItsMessageAndBloodFollowsAfterSevenSeconds) {
    for (int level = 2; level <= 7; ++level) {
        SCOPED_TRACE(level);
        OpenPlayer();
        SetLevel(level, 5);
        DoorController* door = Door(20, DoorStates::OpenedLeft, {level});
        std::vector<DoorController*>* lists[] = {&interact().doors2, &interact().doors3, &interact().doors4,
                                                 &interact().doors5, &interact().doors6};
        // Level 2 uses the first list and level 6 the last. Level 7 has no list, so the check also
        // keeps the index in range.
        if (level <= 6) *lists[level - 2] = {door};
        interact().dog4 = Prop("Dog", true);
        interact().extraDogPoint = Prop("ExtraDogPoint");
        GameObject* trap = Volume("DoorCloseTrigger");
        // Placed directly instead of through EnterTrap, because the level 7 trap stays active and
        // waiting for it to vanish would fail. The start time is therefore taken up to a few
        // frames late, which the 0.1 second margins below absorb.
        trap->transform().localPosition = {0, 1, 0};
        Frames(3);
        const float entered = engine::Time::time();
        const bool trapped = level <= 6;
        EXPECT_EQ(trap->activeSelf(), !trapped);
        EXPECT_EQ(door->state, trapped ? DoorStates::Locked : DoorStates::OpenedLeft);
        EXPECT_EQ(LastMessage(), trapped ? kLockedAgain : "");
        // Level 4 is left out because its slam has already been silenced by this frame.
        EXPECT_EQ(On(&Interact::DoorCloseSound), trapped && level != 4);
        At(entered, 6.9f);
        EXPECT_FALSE(On(&Interact::BloodParticless));
        At(entered, 7.1f);
        EXPECT_TRUE(On(&Interact::BloodParticless));
    }
}

// The slam at once, the after-slam sound from 1.5 s, all silenced at the level's delay.
TEST_F(SequenceTest, TrapSoundsFallSilentAtTheLevelsDelay) {
    struct Case {
        int level;
        float silentAt;
    };
    for (Case c : {Case{1, 9.0f}, Case{3, 9.0f}, Case{6, 7.0f}}) {
        SCOPED_TRACE(c.level);
        OpenPlayer();
        SetLevel(c.level, 5);
        DoorController* door = Door(20, DoorStates::Closed, {c.level});
        // The first house needs two doors; the lists of the other two levels share one.
        interact().doors1 = {door, Door(25, DoorStates::Closed, {1})};
        interact().doors3 = interact().doors6 = {door};
        const float entered = EnterTrap(Volume("DoorCloseTrigger"));
        EXPECT_TRUE(On(&Interact::DoorCloseSound));
        // The trap does not start these two, so they are switched on by hand to show that the
        // silencing reaches them as well.
        interact().FirstHouseOut->SetActive(true);
        interact().SkeletonSound->SetActive(true);
        At(entered, 1.4f);
        EXPECT_FALSE(On(&Interact::AfterDoorCloseSound));
        At(entered, 1.6f);
        EXPECT_TRUE(On(&Interact::AfterDoorCloseSound));
        // Checked 0.1 seconds either side of the delay: at level 6 both sounds still play at 6.9
        // and are off by 7.1.
        At(entered, c.silentAt - 0.1f);
        EXPECT_TRUE(On(&Interact::DoorCloseSound) && On(&Interact::AfterDoorCloseSound));
        At(entered, c.silentAt + 0.1f);
        for (auto field : {&Interact::DoorCloseSound, &Interact::AfterDoorCloseSound, &Interact::FirstHouseOut,
                           &Interact::WalkingSound, &Interact::SkeletonSound})
            EXPECT_FALSE(On(field));
    }
}

// Level 4 cuts the slam short at once, yet the after-slam sound still comes
// and stays; the dog is put inside at the extra point.
TEST_F(SequenceTest, TheFourthHouseTrapCutsTheSlamAndPutsTheDogInside) {
    OpenPlayer();
    SetLevel(4, 5);
    interact().doors4 = {Door(20, DoorStates::OpenedRight, {4})};
    GameObject* dog = Prop("Dog", true);
    GameObject* point = Prop("ExtraDogPoint");
    // Turned as well as moved, so that copying only the position would be noticed.
    point->transform().SetPositionAndRotation({3, 0, -2}, glm::quat(glm::vec3(0, 1.0f, 0)));
    interact().dog4 = dog;
    interact().extraDogPoint = point;
    const float entered = EnterTrap(Volume("DoorCloseTrigger"));
    EXPECT_FALSE(On(&Interact::DoorCloseSound)) << "silenced by the frame after the slam";
    EXPECT_LT(glm::distance(dog->transform().position(), glm::vec3(3, 0, -2)), 1e-4f);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped before comparing with 1.
    EXPECT_GT(std::abs(glm::dot(dog->transform().rotation(), point->transform().rotation())), 0.9999f);
    // The dog here is a plain object. The missing component is reported once, and the dog is still
    // put in place and the message still sent.
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "dog4 carries no CompanionMovement"), 1);
    EXPECT_EQ(LastMessage(), kLockedAgain);
    At(entered, 1.4f);
    EXPECT_FALSE(On(&Interact::AfterDoorCloseSound));
    At(entered, 1.6f);
    EXPECT_TRUE(On(&Interact::AfterDoorCloseSound));
    // Past the nine seconds at which levels 1 and 3 go silent, so this level schedules no such
    // silencing of its own.
    At(entered, 12.0f);
    EXPECT_TRUE(On(&Interact::AfterDoorCloseSound)) << "until some later silencing";
}

TEST_F(SequenceTest, ATrapMissingDoorsOrSoundsNamesThemAndStillSprings) {
    struct Case {
        int level;
        std::vector<DoorController*> Interact::*doors;
        int given;
        std::string missing;
    };
    // The first case gives one of the two doors needed, the second gives none, so the error must
    // name the exact empty slot.
    for (const Case& c : {Case{1, &Interact::doors1, 1, "doors1[1]"}, Case{2, &Interact::doors2, 0, "doors2[0]"}}) {
        SCOPED_TRACE(c.missing);
        OpenPlayer();
        SetLevel(c.level, 5);
        DoorController* door = Door(20, DoorStates::OpenedRight, {c.level});
        if (c.given) interact().*c.doors = {door};
        interact().DoorCloseSound = nullptr;
        const std::string noSound = "DoorCloseSound has not been assigned in the inspector !";
        // Both cases produce the same line, so it is counted from here and not from zero.
        const int before = LoggedContaining(LogLevel::Error, noSound);
        GameObject* trap = Volume("DoorCloseTrigger");
        EnterTrap(trap);
        EXPECT_EQ(LoggedContaining(LogLevel::Error, c.missing + " has not been assigned in the inspector !"), 1);
        EXPECT_EQ(LoggedContaining(LogLevel::Error, noSound), before + 1);
        // The door that was given is locked even though its neighbour is missing; a door that is
        // not in the list keeps its state.
        EXPECT_EQ(door->state, c.given ? DoorStates::Locked : DoorStates::OpenedRight);
        EXPECT_FALSE(trap->activeSelf());
        EXPECT_EQ(LastMessage(), c.level == 1 ? kFirstLock : kLockedAgain);
        // The missing slam sound must not stop the later steps: the after-slam sound still starts
        // at 1.5 seconds.
        Seconds(1.6f);
        EXPECT_TRUE(On(&Interact::AfterDoorCloseSound));
    }
}

// Each entry schedules its own silencing; the first one already ends the sound.
TEST_F(SequenceTest, ASoundZoneEnteredTwiceIsSilencedSevenSecondsAfterTheFirstEntry) {
    struct Case {
        std::string tag;
        GameObject* Interact::*sound;
    };
    for (const Case& c :
         {Case{"SoundChange", &Interact::AfterDoorCloseSound}, Case{"SoundChange2", &Interact::WalkingSound}}) {
        SCOPED_TRACE(c.tag);
        OpenPlayer();
        SetLevel(2, 5);
        GameObject* zone = Volume("Zone", c.tag);
        const float first = Enter(zone, [&] { return On(c.sound); });
        Leave(zone);
        At(first, 3.0f);
        // The sound is already on and cannot show the second entry, so the condition is always
        // true and Enter runs no frames. The three frames that follow give the entry time to
        // register.
        Enter(zone, [] { return true; });
        Frames(3);
        At(first, 6.9f);
        EXPECT_TRUE(On(c.sound));
        // The second entry, about three seconds in, would silence the sound only at about ten. It
        // is off at 7.1 because the silencing of the first entry is not cancelled or moved.
        At(first, 7.1f);
        EXPECT_FALSE(On(c.sound));
        EXPECT_TRUE(zone->activeSelf()) << "zones stay";
        EXPECT_EQ(MessagesSent(), 0);
        EXPECT_FALSE(On(&Interact::BloodParticless));
    }
}

TEST_F(SequenceTest, TheBurntDogLeavesTheBoneKeyAsTheCageOpens) {
    Open();
    SetLevel(4, 5);
    GameObject* cageRoot = scene().CreateObject("Cage", Room());
    GameObject* door = scene().CreateObject("door", cageRoot);
    door->AddComponent<engine::Animator>();
    GameObject* target = scene().CreateObject("cage", cageRoot);
    target->transform().localPosition = {0, 0, 2};
    auto* cage = target->AddComponent<engine::BoxCollider>();
    cage->size = {1.0f, 1.0f, 0.2f};
    interact().cageDoor4 = door;
    interact().heaterLights4 = {Prop("Off", true), Prop("On")};
    GameObject *dog = Prop("Dog", true), *burning = Prop("DogClone"), *meat = Prop("Meat", true),
               *key = Prop("BoneKey");
    interact().dog4 = dog;
    interact().DogClone = burning;
    interact().meat4 = meat;
    interact().boneKey = key;
    interact().cover = Prop("Cover");
    // Placed at 1.5, in front of the cage at 2, so the first tap reaches the heater.
    GameObject* heater = Target("Heater", 1.5f);
    Frames(1);
    Tap("/Canvas/Hud/ActionButton");  // the heater on opens the cage and lets the dog in
    // With the heater gone the line of sight reaches the cage behind it, whose collider has to be
    // enabled to be struck.
    heater->SetActive(false);
    cage->SetEnabled(true);
    interact().meatPlaced = true;
    Frames(1);
    // Burning is offered only now that the heater is on and the meat is placed. In the targeting
    // table, meat with no heater lit brings only a message.
    ASSERT_EQ(interact().armedAction(), "BurnDog");
    Tap("/Canvas/Hud/ActionButton");
    Frames(1);
    const float burnt = engine::Time::time();
    EXPECT_TRUE(burning->activeSelf());
    // Nothing may change before fifteen seconds. The door has opened for the heater and closed
    // again by now.
    At(burnt, 14.8f);
    EXPECT_FALSE(key->activeSelf());
    EXPECT_TRUE(burning->activeSelf() && meat->activeSelf());
    EXPECT_EQ(Fired(door), (Triggers{"Open", "Close"}));
    // The key appears in the same step that removes the burning dog and the meat, and the third
    // trigger opens the cage so the key can be reached.
    At(burnt, 15.1f);
    EXPECT_TRUE(key->activeSelf());
    EXPECT_FALSE(burning->activeSelf() || meat->activeSelf());
    EXPECT_EQ(Fired(door), (Triggers{"Open", "Close", "Open"}));
}

// The bar fills by 0.01 every 0.1 s up to exactly 1; a full bar ends at once.
TEST_F(SequenceTest, PurificationFillsTheBarThenCompletesOneObjective) {
    struct Case {
        bool bar;
        // A window in seconds for the end. From empty, 100 steps of 0.1 seconds take about 10, and
        // waits that end on frame boundaries can stretch that, hence 9.5 to 11.5. A full bar has
        // no steps left, so both limits are 0.
        float fill, notBefore, doneBy;
    };
    for (Case c : {Case{true, 0.0f, 9.5f, 11.5f}, Case{true, 1.0f, 0.0f, 0.0f}, Case{false, 0.0f, 9.5f, 11.5f}}) {
        SCOPED_TRACE(testing::Message() << "bar " << c.bar << " from " << c.fill);
        Open();
        SetLevel(5, 4);
        GameObject* frame = Prop("PurifyBarFrame");
        // The bar hangs below its frame, and it is the frame that the sequence shows and hides.
        GameObject* barObject = scene().CreateObject("PurifyBar", frame);
        auto* bar = barObject->AddComponent<engine::Image>();
        bar->setFillAmount(c.fill);
        // Without a bar the sequence must still run, take the same time and finish the objective.
        interact().purifyBar = c.bar ? bar : nullptr;
        GameObject *body = Prop("PurifyBody"), *purified = Prop("PurifiedBody");
        interact().purifyBody = body;
        interact().purifiedBody = purified;
        Target("Coffin", 2.0f);
        Frames(1);
        ASSERT_EQ(interact().armedAction(), "PurifyBody");
        Tap("/Canvas/Hud/ActionButton");
        Frames(1);
        const float started = engine::Time::time();
        auto done = [&] { return purified->activeSelf(); };
        // Skipped for the bar that starts full, since by now that case is already done.
        if (c.notBefore > 0.0f) {
            EXPECT_EQ(frame->activeSelf(), c.bar);
            At(started, c.notBefore);
            EXPECT_FALSE(done());
            // The objective is counted at the end and not at the tap, so four are still open here.
            EXPECT_EQ(Remaining(), 4);
        }
        At(started, c.doneBy);
        EXPECT_TRUE(done());
        EXPECT_FALSE(body->activeSelf() || frame->activeSelf());
        EXPECT_EQ(Remaining(), 3);
        EXPECT_EQ(LastMessage(), "Body is purified. Find a place to bury it");
        if (c.bar) {
            // Adding 0.01 a hundred times in floating point need not give exactly 1, so this exact
            // comparison requires the last step to end on 1 itself.
            EXPECT_EQ(bar->fillAmount(), 1.0f);
        }
        // One report for the whole run, although the missing bar concerns every step of the
        // filling.
        EXPECT_EQ(LoggedContaining(LogLevel::Error, "purifyBar has not been assigned in the inspector !"),
                  c.bar ? 0 : 1);
        // Time for a stray further step to complete the objective again; the count must stay at
        // three.
        Seconds(2.0f);
        EXPECT_EQ(Remaining(), 3) << "one objective";
    }
}

}  // namespace
