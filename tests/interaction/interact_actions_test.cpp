/*
 * Drives the player's action button through whole interactions and checks what each one leaves
 * behind in the scene, the popup text, the objective count, the save file and the animators. A
 * test opens the scene, sets level and objectives, fills in the Interact fields the action works
 * on, places a target on the camera's line of sight and presses. The order matters: the fields
 * belong to the scene, so they can only be set once it is open, and a target must stand in view
 * before the press that names it. State carries over from press to press within one scene, which
 * is how toggles and multi-step actions are followed.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "interaction/open_close_controller.h"
#include "interaction/openable_controller.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "tests/interaction/interact_fixture.h"

namespace {
using engine::GameObject;
using engine::LogLevel;
using interact_test::InteractTest;
using Triggers = std::vector<std::string>;

// Adds to the fixture the press itself and short ways to read its effects. Tests that loop over
// cases open the scene again for each one, so objects and Interact fields from one case don't
// reach the next.
class ActionTest : public InteractTest {
protected:
    // Aims at the target, then presses the action it offers; the popup then
    // shows only what the press sent.
    void Press(const std::string& expected) {
        // One frame has to pass first, because the armed action follows what the camera is aimed
        // at and the target has often just been created, moved or uncovered.
        Frames(1);
        // A failed assertion leaves only this helper, not the test that called it, so the checks
        // after the call still run and may fail as a consequence.
        ASSERT_EQ(interact().armedAction(), expected);
        Object("/Popup")->GetComponent<engine::Text>()->text.clear();
        Tap("/Canvas/Hud/ActionButton");
    }
    // Props sit at the scene root without a collider, so they can't get between the camera and a
    // target. Start each one in the opposite state to the one the test expects, or the check
    // proves nothing.
    GameObject* Prop(const std::string& name, bool active = false) {
        GameObject* o = scene().CreateObject(name);
        o->SetActive(active);
        return o;
    }
    // The search runs from the object downwards, which serves both shapes of target: collider on
    // the object itself or on a child. It is also used on targets that are already switched off,
    // hence the flag.
    engine::Collider* ColliderOf(GameObject* o) { return o->GetComponentInChildren<engine::BoxCollider>(true); }
    // This is the full list since the animator was added, not just the last press, so expected
    // lists grow with each press. The object must have an Animator.
    static Triggers Fired(GameObject* o) { return o->GetComponent<engine::Animator>()->firedTriggers(); }
    // What the save file holds, not the record in memory.
    SaveData Saved() {
        SaveLoad::ReloadProgress();
        return SaveData::Instance();
    }
    int Remaining() { return GameManager::Instance().Objectives; }
    // The cemetery's steps that come before this grave target, each taken on a target of its own.
    void DoGraveStepsBefore(const std::string& target) {
        // Walks the list until it meets the requested target. For coffinEnd that means shovel and
        // body; for coffinLid, which isn't in the list, all three steps.
        const std::pair<const char*, const char*> steps[] = {
            {"Shovel", "PickShovel"}, {"PurifiedBody71", "PickPurifiedBody71"}, {"coffinEnd", "BuryPurifiedBody72"}};
        // Without this guard a target missing from the list, such as Photo, would run all the
        // grave steps, and PurifiedBody71 would first take the shovel.
        if (target != "coffinEnd" && target != "coffinLid") return;
        for (auto [name, action] : steps) {
            if (target == name) return;
            // Each earlier target stands at the same distance as the one under test, so it is
            // switched off after its press to clear the line of sight.
            GameObject* earlier = Target(name, 2.0f);
            Press(action);
            earlier->SetActive(false);
        }
    }
};

// Each clue is a body with a differently named collider beneath it, except the shovel, which is
// struck directly. The action must therefore hide the body even when the ray meets the child.
TEST_F(ActionTest, CluesAreFoundSavedAndOfferedOnce) {
    struct Case {
        std::string body, collider, action;
        int level, item;
        std::string message;
        bool colliderOff;
    };
    for (const Case& c :
         {Case{"hand_purs_01", "Strap", "PickPurse", 1, 5, "Clue Picked", true},
          Case{"ID_02", "Card", "PickCard", 2, 6, "Clue Picked", true},
          Case{"perfume_01", "Bottle", "PickPerfume", 2, 7, "Clue Picked", true},
          Case{"BoneKey", "Bone", "PickBoneKey", 4, 8, "Bone Key Picked", false},
          Case{"Shovel", "", "PickShovel", 7, 9, "Shovel picked. Go to the cemetry for the burial", false}}) {
        SCOPED_TRACE(c.body);
        Open();
        // Starting from five objectives, one pick has to leave four.
        SetLevel(c.level, 5);
        GameObject* clue = Target(c.body, 2.0f, "Untagged", c.collider);
        Press(c.action);
        EXPECT_FALSE(clue->activeSelf());
        // The enabled flag is separate from the active state, so it can still be read on a hidden
        // clue. The three clues of levels 1 and 2 lose their collider as well; the bone key and
        // the shovel are only hidden.
        EXPECT_EQ(ColliderOf(clue)->enabled(), !c.colliderOff);
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(Remaining(), 4);
        EXPECT_TRUE(Saved().InventoryFound[size_t(c.item)]);
        Frames(1);
        EXPECT_FALSE(Shown("/Canvas/Hud/ActionButton")) << "taken once";
    }
}

// Letter parts are numbered in the order taken; a letter house's part taken
// again (after a retry or a restart) counts no further, and a count run past
// the four letter items by later houses marks nothing else.
TEST_F(ActionTest, LettersAreNumberedInTheOrderTaken) {
    // In levels 1 to 3 a letter counts when the stored count equals the level and doesn't when the
    // count is already higher: count 2 in level 1 stays 2. In level 4 it counts even at 9, which
    // becomes 10. The item marked has the index of the count before the press.
    struct Case {
        int count, level, marked;  // marked -1: none
        bool counted, hidden;
        std::string message;
    };
    const std::string next = "Find THE NEXT PART OF THE LETTER";
    for (const Case& c :
         {Case{1, 1, 1, true, true, next}, Case{2, 2, 2, true, true, next}, Case{3, 3, 3, true, true, ""},
          Case{4, 4, 4, true, false, ""}, Case{2, 1, -1, false, true, next}, Case{10, 2, -1, false, true, next},
          Case{4, 3, -1, false, true, ""}, Case{9, 4, -1, true, false, ""}}) {
        SCOPED_TRACE("count " + std::to_string(c.count) + " level " + std::to_string(c.level));
        // A fresh record with the chosen count goes into memory and into the file before the scene
        // opens, so whichever of the two is read first gives the same start. It also means any
        // item found later was marked by this press.
        SaveData::SetInstance(SaveData());
        SaveData::Instance().LetterCount = c.count;
        SaveLoad::SaveProgress();
        Open();
        SetLevel(c.level, 5);
        log.Clear();
        // Messages are compared by difference, since opening the scene may already have sent some.
        const int before = MessagesSent();
        GameObject* letter = Target("Letter", 2.0f, "Untagged", "Paper");
        Press("PickLetter");
        const SaveData saved = Saved();
        EXPECT_EQ(saved.LetterCount, c.count + (c.counted ? 1 : 0));
        // Looks at ten slots rather than just the expected one, so a mark on a wrong item fails
        // too. With marked at -1 none of them may be set.
        for (int i = 0; i < 10; ++i) EXPECT_EQ(saved.InventoryFound[size_t(i)], i == c.marked) << i;
        EXPECT_EQ(letter->activeSelf(), !c.hidden);
        // Levels 1 to 3 take an objective even for a letter that no longer counts; level 4 takes
        // none.
        EXPECT_EQ(Remaining(), c.level <= 3 ? 4 : 5);
        // An empty popup text can't tell no message from an empty one, as Press clears the text
        // beforehand. The number sent can.
        EXPECT_EQ(MessagesSent(), before + (c.message.empty() ? 0 : 1));
        if (!c.message.empty()) {
            EXPECT_EQ(LastMessage(), c.message);
        }
        // The log line is due only when the letter counts but has no item, which here is count 9
        // in level 4. A letter that isn't counted must not log it.
        EXPECT_EQ(Logged(LogLevel::Info,
                         "Letter number " + std::to_string(c.count) + " has no letter item left to mark found"),
                  c.marked < 0 && c.counted);
    }
}

TEST_F(ActionTest, AnEmptyDrawerSaysSoOnOpeningAndClosing) {
    Open();
    // The drawer counts as empty because it has no child object; its collider sits on the drawer
    // itself.
    GameObject* drawer = Target("Drawer", 2.0f, "Openable");
    drawer->AddComponent<engine::Animator>();
    drawer->AddComponent<OpenableController>();
    Press("OpenClose");
    EXPECT_EQ(LastMessage(), "The Drawer is empty");
    Press("OpenClose");
    EXPECT_EQ(LastMessage(), "The Drawer is empty");
    EXPECT_EQ(Fired(drawer), (Triggers{"Open", "Close"}));

    // The child has no collider, so the ray still strikes the drawer. The third press opens it
    // again, and the text stays as Press cleared it because the drawer now has something inside.
    scene().CreateObject("Letter", drawer);
    Press("OpenClose");
    EXPECT_EQ(LastMessage(), "");
}

TEST_F(ActionTest, TheHouseThreeHeaterSwitchesLampsAndClicks) {
    Open();
    SetLevel(3, 5);
    GameObject *off = Prop("LampOff", true), *on = Prop("LampOn"), *heaterOn = Prop("HeaterOn"), *click = Prop("Click");
    // The order is the lamp for off, then the lamp for on; a press swaps which of the two is
    // active.
    interact().heaterLights = {off, on};
    interact().HeaterOn = heaterOn;
    interact().ButtonSound = click;
    Target("Heater", 2.0f);
    Press("HeaterLight");
    EXPECT_TRUE(on->activeSelf() && heaterOn->activeSelf() && click->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(LastMessage(), "Heater is On Now");
    // Waiting until the click is off again lets the second press show that it switches the click
    // on anew.
    Seconds(1.85f);
    EXPECT_FALSE(click->activeSelf());
    Press("HeaterLight");
    EXPECT_TRUE(off->activeSelf() && click->activeSelf());
    EXPECT_FALSE(on->activeSelf() || heaterOn->activeSelf());
    EXPECT_TRUE(Logged(LogLevel::Info, "Heater On") && Logged(LogLevel::Info, "Heater Off"));
}

TEST_F(ActionTest, TheHouseFourHeaterOpensAndClosesTheCage) {
    Open();
    SetLevel(4, 5);
    GameObject* cageRoot = scene().CreateObject("CageRoot");
    GameObject* cageDoor = scene().CreateObject("CageDoor", cageRoot);
    cageDoor->AddComponent<engine::Animator>();
    // Interact is given only the door. The cage is the door's sibling, so the action has to find
    // this collider by itself and switch it off while the cage is open.
    auto* cage = scene().CreateObject("cage", cageRoot)->AddComponent<engine::BoxCollider>();
    // Moved well aside so that the cage's collider can't be struck in place of the heater.
    cage->transform().localPosition = {30, 0, 0};
    GameObject *off = Prop("LampOff", true), *on = Prop("LampOn"), *click = Prop("Click", true);
    interact().cageDoor4 = cageDoor;
    interact().heaterLights4 = {off, on};
    interact().ButtonSound = click;
    Target("Heater", 2.0f);
    Press("HeaterLight4");
    EXPECT_FALSE(cage->enabled());
    EXPECT_TRUE(on->activeSelf());
    EXPECT_EQ(LastMessage(), "Heater is On Now");
    Press("HeaterLight4");
    EXPECT_TRUE(cage->enabled());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_EQ(Fired(cageDoor), (Triggers{"Open", "Close"}));
    Seconds(1.85f);
    EXPECT_FALSE(click->activeSelf()) << "its click is switched off, never on";
}

// House 3 won with its heater on leads into house 4 in the same scene, whose
// heater is then still off: its first press opens the cage.
TEST_F(ActionTest, AHeaterLeftOnInHouseThreeIsOffWhenHouseFourBegins) {
    Open();
    SetLevel(3, 5);
    interact().heaterLights = {Prop("LampOff", true), Prop("LampOn")};
    Target("Heater", 2.0f);
    Press("HeaterLight");
    ASSERT_EQ(LastMessage(), "Heater is On Now");

    // The frame after the level change gives Interact the chance to notice the new level before
    // anything is pressed.
    SetLevel(4, 5);
    Frames(1);
    GameObject* cageRoot = scene().CreateObject("CageRoot");
    GameObject* cageDoor = scene().CreateObject("CageDoor", cageRoot);
    cageDoor->AddComponent<engine::Animator>();
    scene().CreateObject("cage", cageRoot)->AddComponent<engine::BoxCollider>()->transform().localPosition = {30, 0, 0};
    interact().cageDoor4 = cageDoor;
    interact().heaterLights4 = {Prop("Lamp4Off", true), Prop("Lamp4On")};
    Target("Heater", 2.0f);
    Press("HeaterLight4");
    // Had the on state carried over from house 3, this press would count as switching off and fire
    // Close instead.
    EXPECT_EQ(Fired(cageDoor), (Triggers{"Open"}));
    EXPECT_TRUE(Logged(LogLevel::Info, "light 444"));
}

TEST_F(ActionTest, TheLetterOfHouseThreeBurnsOnceTheHeaterIsOn) {
    Open();
    SetLevel(3, 5);
    GameObject* burning = Prop("LetterClone");
    GameObject* fullLetter = Prop("LetterFullPanel");
    interact().letterClone = burning;
    interact().letterFullPannel = fullLetter;
    interact().heaterLights = {Prop("Off"), Prop("On")};
    // The targets stand one behind another: dustbin at 2, heater at 1.5, later the letter at 1.
    // Whichever is nearest gets the press, and hiding it uncovers the next.
    GameObject* dustbin = Target("Dustbin", 2.0f);
    GameObject* heater = Target("Heater", 1.5f);
    Press("HeaterLight");
    heater->SetActive(false);
    // Aiming alone brings up this hint; no button is pressed.
    Frames(1);
    EXPECT_EQ(LastMessage(), "The dustbin is used to burn things. Find something to burn") << "no letter yet";
    GameObject* letter = Target("Letter", 1.0f, "Untagged", "Paper");
    Press("PickLetter");
    EXPECT_FALSE(letter->activeSelf());
    Press("BurnLetter");
    EXPECT_FALSE(ColliderOf(dustbin)->enabled());
    EXPECT_TRUE(burning->activeSelf());
    EXPECT_EQ(LastMessage(), "The Letter is burning. It must be some kind of a clue");
    // Two objectives are gone from five: one for picking the letter, one for burning it.
    EXPECT_EQ(Remaining(), 3);
    // The waits add up from the press: the full letter is absent at 2.9 seconds and there at 3.1,
    // and the burning one is still there at 14.9 and gone at 15.1. That brackets the delays at
    // about 3 and 15 seconds.
    Seconds(2.9f);
    EXPECT_FALSE(fullLetter->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(fullLetter->activeSelf());
    Seconds(11.8f);
    EXPECT_TRUE(burning->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(burning->activeSelf());
    EXPECT_TRUE(fullLetter->activeSelf()) << "the full letter stays";
}

// The steps each one-shot action takes on its target and on the scene.
TEST_F(ActionTest, OneShotActionsSwitchOffTheirTarget) {
    // The two member pointers name the Interact field the action switches on or off; null means
    // the case checks neither.
    struct Case {
        std::string collider, action;
        int level, remaining;
        bool colliderOff, hidden, objective;
        std::string message;
        GameObject* Interact::*shows = nullptr;
        GameObject* Interact::*hides = nullptr;
    };
    const Case cases[] = {
        {"GirlBodyZombie1", "PickBody", 5, 5, false, true, true, "Find some place to purify the soul of the lady"},
        {"tool_box_Cover", "OpenToolBox", 4, 5, false, true, true, "Tool Box Opened"},
        {"Coffin", "PurifyBody", 5, 5, true, false, false, "Wait for the body to be purified", &Interact::purifyBody},
        {"PurifiedBody", "PickPurifiedBody", 5, 5, false, false, true, "", nullptr, &Interact::purifiedBody},
        {"PurifiedBody71", "PickPurifiedBody71", 7, 5, true, false, true, "You need a shovel to bury the body", nullptr,
         &Interact::purifiedBody71},
        {"coffinEnd", "BuryPurifiedBody72", 7, 5, true, false, true, "Close the lid of coffin", &Interact::buryBody},
        {"coffinLid", "CloseCoffinLid", 7, 5, true, false, true, ""},
        {"Photo", "PickPhoto", 6, 5, true, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Open();
        // The fields are created anew for each case, and only the one due to be hidden starts
        // active. Both changes are therefore visible.
        SetLevel(c.level, c.remaining);
        for (auto field :
             {&Interact::purifyBody, &Interact::purifiedBody, &Interact::purifiedBody71, &Interact::buryBody})
            interact().*field = Prop("Field", field == c.hides);
        DoGraveStepsBefore(c.collider);
        // Read after the earlier grave steps, because those take objectives too. For coffinLid
        // three steps bring 5 down to 2, and closing the lid must leave 1.
        const int remaining = Remaining();
        GameObject* target = Target(c.collider, 2.0f);
        // Each target gets an animator, so the check at the end also shows that actions other than
        // closing the lid fire nothing.
        target->AddComponent<engine::Animator>();
        Press(c.action);
        EXPECT_EQ(ColliderOf(target)->enabled(), !c.colliderOff);
        EXPECT_EQ(target->activeSelf(), !c.hidden);
        EXPECT_EQ(Remaining(), remaining - (c.objective ? 1 : 0));
        EXPECT_EQ(LastMessage(), c.message);
        if (c.shows) {
            EXPECT_TRUE((interact().*c.shows)->activeSelf());
        }
        if (c.hides) {
            EXPECT_FALSE((interact().*c.hides)->activeSelf());
        }
        EXPECT_EQ(Fired(target), c.action == "CloseCoffinLid" ? Triggers{"Close"} : Triggers{});
    }
}

TEST_F(ActionTest, PouringAtTheSinkOfHouseOneShowsBlood) {
    Open();
    SetLevel(1, 5);
    GameObject* scream = Prop("Scream");
    GameObject* blood = Prop("Blood", true);
    auto* particles = blood->AddComponent<engine::ParticleSystem>();
    interact().ScreamSound = scream;
    interact().sinkBloodParticle = blood;
    // The can has to be in hand before the sink is aimed at, since pouring is the action expected
    // there.
    Hold("water_can");
    GameObject* sink = Target("Sink", 2.0f);
    Press("PourBlood1");
    EXPECT_TRUE(scream->activeSelf());
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_FALSE(ColliderOf(sink)->enabled());
    EXPECT_EQ(LastMessage(), "No water in this house I guess. Have to find a way to get out of here");
    EXPECT_EQ(Remaining(), 4);
}

TEST_F(ActionTest, TheCabinetDoorAlternates) {
    Open();
    SetLevel(2, 5);
    GameObject* cabinet = Target("CabinetDoor", 2.0f);
    cabinet->AddComponent<engine::Animator>();
    cabinet->AddComponent<OpenCloseController>();
    Press("OpenCabinetDoor");
    Press("OpenCabinetDoor");
    // The first press fires Close, so this controller starts out as open, unlike the drawer.
    EXPECT_EQ(Fired(cabinet), (Triggers{"Close", "Open"}));
    EXPECT_EQ(Remaining(), 5);
}

TEST_F(ActionTest, DoorActionsKeepStateAndSwingInStep) {
    Open();
    SetLevel(2, 5);
    // The right side is in front of the player, and from there the door opens to the left.
    DoorController* door = Door(2.0f, DoorStates::Closed, {2});
    Press("RotateDoorLeft");
    EXPECT_EQ(door->state, DoorStates::OpenedLeft);
    EXPECT_TRUE(Interact::DoorSoundEnable);
    Press("RotateDoorCloseLeft");
    EXPECT_EQ(door->state, DoorStates::Closed);
    // The left side sits 5 along x from the door, so moving the door to -5 puts it straight ahead
    // at 0, and the door now opens to the right.
    door->transform().localPosition.x = -5.0f;
    Press("RotateDoorRight");
    EXPECT_EQ(door->state, DoorStates::OpenedRight);
    Press("RotateDoorCloseRight");
    EXPECT_EQ(door->state, DoorStates::Closed);
    EXPECT_EQ(Fired(&door->gameObject()),
              (Triggers{"RotateDoorLeft", "RotateDoorLeftClose", "RotateDoorRight", "RotateDoorRightClose"}));
}

// Each test hands the prepared doors to the Interact list of its own house after AtTheLock, and
// must do so before pressing.
class LockTest : public ActionTest {
protected:
    // A house lock in front, the original key in hand, one objective left.
    void AtTheLock(int level) {
        Open();
        SetLevel(level, 1);
        // The doors stand far to the side, clear of the ray to the lock, and start locked with no
        // level on which they may open.
        for (float x : {20.0f, 30.0f}) {
            doors.push_back(Door(0.0f, DoorStates::Locked, {}));
            doors.back()->transform().localPosition.x = x;
        }
        interact().CompletePanel = panel = Prop("CompletePanel");
        interact().FirstHouseOut = Prop("FirstHouseOut");
        // Houses 1 and 2 share one dummy and one animated door here, so the same checks serve
        // both. Their starting states are the reverse of what opening should leave.
        interact().DummyDoor1 = interact().DummyDoor2 = dummy = Prop("DummyDoor");
        interact().AnimatedDoor1 = interact().AnimatedDoor2 = animated = Prop("AnimatedDoor", true);
        // The key is picked up first; the lock then takes its place as the thing aimed at.
        key = Hold("OriginalKey");
        lock = Target("Lock", 2.0f);
    }
    std::vector<DoorController*> doors;
    GameObject *panel = nullptr, *dummy = nullptr, *animated = nullptr, *key = nullptr, *lock = nullptr;
};

TEST_F(LockTest, HouseOneOpensBothDoorsButKeepsThemLocked) {
    AtTheLock(1);
    interact().doors1 = doors;
    // Giving one door another starting state shows that the action itself sets both to locked.
    doors[0]->state = DoorStates::OpenedRight;
    Press("OpenLock1");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(panel->activeSelf() && dummy->activeSelf() && interact().FirstHouseOut->activeSelf());
    EXPECT_FALSE(animated->activeSelf() || lock->activeSelf());
    EXPECT_FALSE(interact().ObjectInHandCheck) << "the key is dropped";
    EXPECT_TRUE(key->activeSelf());
    for (DoorController* door : doors) {
        EXPECT_EQ(door->state, DoorStates::Locked);
        // Only the last trigger counts here: both doors swing open although their state says
        // locked.
        EXPECT_EQ(Fired(&door->gameObject()).back(), "RotateDoorRight");
    }
    EXPECT_EQ(LastMessage(), "Lock Opened. Find more clues in the other houses");
    EXPECT_EQ(Remaining(), 0);
    EXPECT_TRUE(Logged(LogLevel::Info, "Dropped") && Logged(LogLevel::Info, "yes its in"));
}

TEST_F(LockTest, HouseTwoLeavesItsDoorClosedWhileItSwingsOpen) {
    AtTheLock(2);
    doors[0]->canOpenOnLevels = {2};
    interact().doors2 = {doors[0]};
    Press("OpenLock2");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(doors[0]->state, DoorStates::Closed);
    EXPECT_EQ(Fired(&doors[0]->gameObject()), Triggers{"RotateDoorRight"});
    EXPECT_TRUE(panel->activeSelf() && dummy->activeSelf());
    EXPECT_FALSE(animated->activeSelf());

    // Resumed, its right side offers the left-hand opening again.
    engine::Time::SetTimeScale(1.0f);
    // The dropped key has to go as well as the lock: the drop point is at z 1.5, nearer than the
    // door at 2, so the key could take the ray.
    lock->SetActive(false);
    key->SetActive(false);
    doors[0]->transform().localPosition = {0, 0, 2};
    Frames(1);
    EXPECT_EQ(interact().armedAction(), "RotateDoorLeft");
}

TEST_F(LockTest, HousesFourToSixDropAndPauseAgain) {
    AtTheLock(4);
    interact().doors4 = {doors[0]};
    Press("OpenLock4");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // This door has no level listed, yet it still goes from locked to closed.
    EXPECT_EQ(doors[0]->state, DoorStates::Closed);
    EXPECT_EQ(key->transform().position(), Object("/Player/DropPoint")->transform().position());
    EXPECT_EQ(log.Count(LogLevel::Info, "Dropped"), 0) << "houses 4 to 6 have no replacement door";
}

}  // namespace
