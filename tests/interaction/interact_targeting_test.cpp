/*
 * Checks what Interact does with the object the player looks at: which action the button offers,
 * which message is sent, and what the pick, drop and action buttons then do. Each test opens a
 * scene first, places targets ahead of the player, runs frames so that the aim is evaluated, and
 * reads the HUD, the log and the message count. Many tests first arm an action on a drawer, so
 * that an empty result proves the old action was cleared and not just never set. State that
 * outlives one frame, such as the last target, the held object and the armed listener, is what the
 * later tests probe.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "persistence/save_data.h"
#include "tests/interaction/interact_fixture.h"

namespace {
using engine::GameObject;
using engine::LogLevel;
using interact_test::InteractTest;

class TargetingTest : public InteractTest {
protected:
    // Arms the action button on a drawer, then takes the drawer away: a
    // target with nothing to do must not leave the drawer's button behind.
    void ArmOnADrawer() {
        // One frame is needed for the aim to arm the button. The assert makes sure a stale action
        // really exists; without it a later check for no offer could pass with nothing to clear.
        GameObject* drawer = Target("Drawer", 2.0f, "Openable");
        Frames(1);
        ASSERT_EQ(interact().armedAction(), "OpenClose");
        // No frame runs after this, so the button still holds OpenClose when the caller places its
        // own target.
        drawer->SetActive(false);
    }
    // An action that is still armed behind a hidden button counts as not offered, which matches
    // the empty default of the table's offered field.
    std::string Offered() { return Shown("/Canvas/Hud/ActionButton") ? interact().armedAction() : ""; }
};

// Each row gets a fresh scene with the drawer's action already armed, then one target, and is
// judged after one frame and again after a second.
TEST_F(TargetingTest, TargetRulesOfferTheirActionOrMessage) {
    struct Case {
        std::string body;
        std::string collider;  // empty: the body's own collider
        std::string tag = "Untagged";
        std::string held = "";
        float z = 2.0f;
        int level = 1;
        // Objectives still open. The lock depends on it: with the right key at level 2, two
        // remaining gives only a message, while one remaining offers OpenLock2.
        int remaining = 5;
        std::string offered = "";  // "" when hidden
        std::string message = "";
        bool meat = false;
    };
    // Rows are positional and fields left off the end keep their defaults, so a row that stops at
    // the offered action expects no message. Neighbouring rows change one input at a time: the
    // sink with the water can offers PourBlood1 at level 1 but nothing at levels 2 and 3, and the
    // purse strap offers PickPurse at 2 units but nothing at 4.5. The grave and photo rows stand
    // at 30 units and still answer, so those rules do not depend on reach.
    const Case cases[] = {
        {"Drawer", "", "Openable", "", 2, 1, 5, "OpenClose"},
        {"Letter", "Paper", "Untagged", "", 2, 1, 5, "PickLetter"},
        {"hand_purs_01", "Strap", "Untagged", "", 2, 1, 5, "PickPurse"},
        {"hand_purs_01", "Strap", "Untagged", "", 4.5f, 1, 5, ""},
        {"ID_02", "", "Untagged", "", 2, 1, 5, "PickCard"},
        {"perfume_01", "", "Untagged", "", 2, 1, 5, "PickPerfume"},
        {"BoneKey", "", "Untagged", "", 2, 1, 5, "PickBoneKey"},
        {"Sink", "", "Untagged", "water_can", 2, 1, 5, "PourBlood1"},
        {"Sink", "", "Untagged", "water_can", 2, 2, 5, ""},
        {"Sink", "", "Untagged", "water_can", 2, 3, 5, ""},
        {"Sink", "", "Untagged", "", 2, 1, 5, "", "Find a Water Bottle"},
        {"Sink", "", "Untagged", "", 4.5f, 1, 5, ""},
        {"Heater", "", "Untagged", "", 2, 3, 5, "HeaterLight"},
        {"Heater", "", "Untagged", "", 2, 4, 5, "HeaterLight4"},
        {"Heater", "", "Untagged", "", 2, 1, 5, ""},
        {"Dustbin", "", "Untagged", "", 2, 3, 5, "", "The dustbin is used to burn things. Find something to burn"},
        {"HeaterPipe", "", "Untagged", "", 2, 3, 5, "", "Heater vent used to warm up the room"},
        {"cage", "", "Untagged", "", 2, 4, 5, "", "Find something to trap dog inside the cage", true},
        {"tool_box_Cover", "", "Untagged", "", 2, 4, 5, "OpenToolBox", "Use the bone key to open the tool box"},
        {"Shovel", "", "Untagged", "", 2, 7, 5, "PickShovel"},
        {"Shovel", "", "Untagged", "", 2, 5, 5, "", "Find the girl's body first"},
        {"Shovel", "", "Untagged", "", 2, 6, 5, ""},
        {"CabinetDoor", "", "Untagged", "", 2, 2, 5, "OpenCabinetDoor"},
        {"GirlBodyZombie1", "", "Untagged", "", 2, 5, 5, "PickBody"},
        {"Coffin", "", "Untagged", "", 2, 5, 5, "PurifyBody", "You can use it to purify souls"},
        {"PurifiedBody", "", "Untagged", "", 2, 5, 5, "PickPurifiedBody"},
        {"PurifiedBody71", "", "Untagged", "", 2, 7, 5, "PickPurifiedBody71"},
        // The grave asks for the step still missing, whatever the count of open objectives.
        {"coffinEnd", "", "Untagged", "", 30, 7, 4, "", "Find the shovel first"},
        {"coffinEnd", "", "Untagged", "", 30, 7, 3, "", "Find the shovel first"},
        {"coffinLid", "", "Untagged", "", 30, 7, 3, "", "Place the body inside the coffin first"},
        {"coffinLid", "", "Untagged", "", 30, 7, 2, "", "Place the body inside the coffin first"},
        {"Photo", "", "Untagged", "", 30, 6, 2, "PickPhoto",
         "It might be a photo of her daughter but she was never with her"},
        {"Lock", "", "Untagged", "OriginalKey", 2, 2, 2, "", "Find all the other clues first"},
        {"Lock", "", "Untagged", "OriginalKey", 2, 2, 1, "OpenLock2"},
        {"Lock", "", "Untagged", "OriginalKey", 2, 6, 1, "OpenLock6"},
        {"Lock", "", "Untagged", "OriginalKey", 2, 7, 1, ""},
        // Nearness is frozen at the pick-up: the lock far away counts as in reach.
        {"Lock", "", "Untagged", "Key", 40, 2, 1, "", "Find the Original Key"},
        {"Lock", "", "Untagged", "", 2, 2, 1, "", "Find the Original Key : "},
        {"Lock", "", "Untagged", "", 4.5f, 2, 1, ""},
        {"Chair", "", "Untagged", "", 2, 1, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body + " held " + c.held + " at " + std::to_string(c.z) + " level " + std::to_string(c.level) +
                     " remaining " + std::to_string(c.remaining));
        Open({{"meatPlaced", c.meat}});
        SetLevel(c.level, c.remaining);
        ArmOnADrawer();
        // Holding comes before the target is placed, because the pick-up freezes nearness. That is
        // why the lock at 40 units is still judged as in reach.
        if (!c.held.empty()) Hold(c.held);
        Target(c.body, c.z, c.tag, c.collider);
        // Counted after arming and holding, so that messages from those steps cannot be taken for
        // the target's own.
        const int before = MessagesSent();
        Frames(1);
        EXPECT_EQ(Offered(), c.offered);
        // At most one, not exactly one, because rows that offer nothing may leave the button
        // without a listener.
        EXPECT_LE(Listeners(), 1u);
        if (c.message.empty()) {
            EXPECT_EQ(MessagesSent(), before);
        } else {
            EXPECT_EQ(MessagesSent(), before + 1);
            EXPECT_EQ(LastMessage(), c.message);
        }
        // A second look at the same target repeats its message: a row with a message goes from
        // before + 1 to before + 2, a silent row stays at before.
        Frames(1);
        EXPECT_EQ(MessagesSent(), before + (c.message.empty() ? 0 : 2)) << "sent again every frame";
    }
}

TEST_F(TargetingTest, AStruckObjectWithoutParentIsOfferedNothing) {
    Open();
    ArmOnADrawer();
    // By name, level and distance this heater would earn HeaterLight, as the level 3 row of the
    // table shows. It is created without a parent, and that alone must leave the button empty and
    // clear the drawer's action.
    GameObject* lonely = scene().CreateObject("Heater");
    lonely->AddComponent<engine::BoxCollider>()->size = {1, 1, 0.2f};
    lonely->transform().localPosition = {0, 0, 2};
    SetLevel(3, 5);
    Frames(2);
    EXPECT_EQ(Offered(), "");
}

TEST_F(TargetingTest, TheBodyOfTheGirlStartsTheSkeletonSound) {
    Open();
    // Aiming is enough to start the sound; no button is tapped.
    Target("GirlBodyZombie1", 2.0f);
    Frames(1);
    EXPECT_TRUE(Shown("/Sounds/SkeletonSound"));
}

TEST_F(TargetingTest, SpiderSoundPlaysOnlyWhileASpiderIsInReach) {
    Open();
    GameObject* spider = Target("Spider", 3.0f, "Spider");
    Frames(1);
    EXPECT_TRUE(Shown("/Sounds/SoundSpider"));
    // The sound follows reach from frame to frame, so moving the same spider from 3 to 6 units
    // silences it. The pick button behaves differently: an out-of-reach pickable leaves it as it
    // was.
    spider->transform().localPosition.z = 6.0f;
    Frames(1);
    EXPECT_FALSE(Shown("/Sounds/SoundSpider"));
}

TEST_F(TargetingTest, DoorSidesOfferTheTurnTheirStateAllows) {
    struct Case {
        const char* side;
        DoorStates state;
        bool allowed;
        std::string offered;
        // True for the one row where a plain "1" is expected in the log: the right side of a
        // closed door that may be opened.
        bool saysOne = false;
    };
    const std::string refused = "This door cannot be opened right now";
    // A closed door turns away from the side that is struck, so the right side offers the left
    // turn. An open door can be closed only from the side it was opened from: OpenedLeft offers
    // RotateDoorCloseLeft on the right collider and nothing on the left one. A locked door offers
    // nothing and, when its level is allowed, says nothing either.
    const Case cases[] = {
        {"RightCollider", DoorStates::Closed, true, "RotateDoorLeft", true},
        {"RightCollider", DoorStates::OpenedLeft, true, "RotateDoorCloseLeft"},
        {"RightCollider", DoorStates::OpenedRight, true, ""},
        {"RightCollider", DoorStates::Locked, true, ""},
        {"LeftCollider", DoorStates::Closed, true, "RotateDoorRight"},
        {"LeftCollider", DoorStates::OpenedRight, true, "RotateDoorCloseRight"},
        {"LeftCollider", DoorStates::OpenedLeft, true, ""},
        {"LeftCollider", DoorStates::Locked, true, ""},
        {"RightCollider", DoorStates::Closed, false, ""},
        {"LeftCollider", DoorStates::Closed, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side) + " " + std::string(*engine::EnumName(c.state)) +
                     (c.allowed ? " allowed" : " refused"));
        Open();
        SetLevel(2, 5);
        ArmOnADrawer();
        // The list holds the levels in which the door may be used. The level is 2, so {1, 2}
        // allows it and {3} refuses it.
        DoorController* door = Door(2.0f, c.state, c.allowed ? std::vector<int>{1, 2} : std::vector<int>{3});
        // Shifts the door sideways so that the line of sight meets its left collider instead of
        // the right one.
        if (std::string(c.side) == "LeftCollider") door->transform().localPosition.x = -5.0f;
        const int before = MessagesSent();
        // Cleared just before the judged frame, so a "1" logged while the drawer was armed cannot
        // count.
        log.Clear();
        Frames(1);
        EXPECT_EQ(Offered(), c.offered);
        EXPECT_EQ(Logged(LogLevel::Info, "1"), c.saysOne);
        // A refused door sends exactly one message in the frame; an allowed one sends none, even
        // when its state leaves nothing to offer.
        EXPECT_EQ(MessagesSent(), before + (c.allowed ? 0 : 1));
        if (!c.allowed) {
            EXPECT_EQ(LastMessage(), refused);
        }
    }
}

TEST_F(TargetingTest, ADoorOutOfReachIsJustAnotherTarget) {
    Open();
    ArmOnADrawer();
    // At 4.5 units the closed door does not offer its turn, yet it still replaces the drawer as
    // the target and so clears OpenClose.
    Door(4.5f, DoorStates::Closed, {1});
    Frames(1);
    EXPECT_EQ(Offered(), "");
}

// Reach is measured between the origins of the player and the target.
TEST_F(TargetingTest, PickButtonShowsWithinFourUnits) {
    Open();
    // The limit is inclusive: 4.0 counts as near and 4.01 does not.
    GameObject* near = Pickable("Key", 4.0f);
    Frames(1);
    EXPECT_TRUE(Shown("/Canvas/Hud/PickButton")) << "4.0 is in reach";
    // The button stays visible while playerNear turns false, so a visible pick button does not
    // prove that the target is in reach.
    near->transform().localPosition.z = 4.01f;
    Frames(1);
    EXPECT_TRUE(Shown("/Canvas/Hud/PickButton")) << "a pickable out of reach leaves the button as it was";
    EXPECT_FALSE(interact().playerNear);

    // A fresh scene, because the button left showing above would hide whether a pickable at 4.01
    // can bring it up by itself.
    Open();
    Pickable("Key", 4.01f);
    Frames(1);
    EXPECT_FALSE(Shown("/Canvas/Hud/PickButton"));
}

TEST_F(TargetingTest, NearnessAndHandStayFrozenWhileHolding) {
    Open();
    GameObject* key = Hold("Key");
    EXPECT_TRUE(interact().ObjectInHandCheck);
    // With empty hands a target at 40 units would make playerNear false and could replace Hand.
    // Both must keep their values from the pick-up while the key is held.
    Target("Dustbin", 40.0f);
    const int before = MessagesSent();
    Frames(1);
    EXPECT_TRUE(interact().playerNear);
    EXPECT_EQ(interact().Hand, key);
    EXPECT_EQ(MessagesSent(), before + 1) << "the dustbin far away answers as if in reach";
    // Holding swaps the pick button for the drop button, and the dustbin brings only a message, so
    // no action is armed.
    EXPECT_FALSE(Shown("/Canvas/Hud/PickButton"));
    EXPECT_TRUE(Shown("/Canvas/Hud/DropButton"));
    EXPECT_FALSE(Shown("/Canvas/Hud/ActionButton"));
    EXPECT_EQ(Listeners(), 0u);
}

TEST_F(TargetingTest, TheSkyLeavesTheButtonsAndTheLastTargetAsTheyWere) {
    Open();
    ArmOnADrawer();
    GameObject* key = Pickable("Key", 2.0f);
    Frames(1);
    ASSERT_TRUE(Shown("/Canvas/Hud/PickButton"));
    // When nothing is struck the frame changes neither the buttons nor the remembered target. The
    // drawer's action was already cleared while the key was aimed at, so it does not come back.
    LookAtSky();
    Frames(3);
    EXPECT_TRUE(Shown("/Canvas/Hud/PickButton"));
    EXPECT_EQ(Offered(), "") << "the key itself hid the action button";
    // The press works on the remembered target, not on what is in view now, which is why the key
    // can be taken while looking at the sky.
    Tap("/Canvas/Hud/PickButton");
    EXPECT_TRUE(interact().ObjectInHandCheck) << "the press takes the key last aimed at";
    EXPECT_EQ(key->parent(), Object("/Player/Holder"));
}

TEST_F(TargetingTest, APressAfterTheLastTargetIsGoneTakesNothing) {
    Open();
    GameObject* key = Pickable("Key", 2.0f);
    Frames(1);
    LookAtSky();
    Frames(1);
    // Destroyed after looking away, so no new target replaces the remembered one and the press has
    // to notice by itself that the key is gone.
    engine->Destroy(*key);
    Frames(1);
    Tap("/Canvas/Hud/PickButton");
    EXPECT_FALSE(interact().ObjectInHandCheck);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Interact: nothing to pick up, the object aimed at is gone"));

    // An action armed on a target that is then destroyed acts on nothing.
    Open();
    SetLevel(1, 5);
    GameObject* purse = Target("hand_purs_01", 2.0f, "Untagged", "Strap");
    Frames(1);
    LookAtSky();
    Frames(1);
    engine->Destroy(*purse);
    Frames(1);
    Tap("/Canvas/Hud/ActionButton");
    Frames(1);
    // Five objectives were open and five must remain: the armed purse action may neither complete
    // an objective nor mark the clue as found.
    EXPECT_EQ(GameManager::Instance().Objectives, 5);
    EXPECT_FALSE(SaveData::Instance().InventoryFound[5]) << "a clue that is gone cannot be taken";
}

TEST_F(TargetingTest, TheActionButtonNeverHoldsMoreThanOneListener) {
    Open();
    SetLevel(3, 5);
    // The drawer stands at 2 units in front of the heater at 3. Switching it on and off makes the
    // aim alternate between the two, so the action changes on every frame.
    GameObject* drawer = Target("Drawer", 2.0f, "Openable");
    GameObject* heater = Target("Heater", 3.0f);
    for (int frame = 0; frame < 20; ++frame) {
        drawer->SetActive(frame % 2 == 0);
        Frames(1);
        // The previous listener has to go before the next is added; if they piled up, the second
        // frame would already count two.
        EXPECT_EQ(Listeners(), 1u);
        EXPECT_EQ(interact().armedAction(), frame % 2 == 0 ? "OpenClose" : "HeaterLight");
    }
    heater->SetActive(false);
    drawer->SetActive(false);
    // The chair has no rule of its own, so aiming at it must take the last listener away and hide
    // the button.
    Target("Chair", 2.0f);
    Frames(1);
    EXPECT_EQ(Listeners(), 0u);
    EXPECT_FALSE(Shown("/Canvas/Hud/ActionButton"));
}

TEST_F(TargetingTest, DoorOpenRequestPlaysTheSoundForFiveSeconds) {
    Open();
    // The request is a static flag shared by all Interact instances. It stays true as long as the
    // sound plays and is cleared together with it, here checked after 4.9 and 5.1 seconds.
    Interact::DoorSoundEnable = true;
    Frames(1);
    EXPECT_TRUE(Shown("/Sounds/DoorOpenSound"));
    Seconds(4.9f);
    EXPECT_TRUE(Interact::DoorSoundEnable);
    Seconds(0.2f);
    EXPECT_FALSE(Interact::DoorSoundEnable);
    EXPECT_FALSE(Shown("/Sounds/DoorOpenSound"));
}

TEST_F(TargetingTest, HoldingTheWaterCanFindsTheBottleAndHintsOnce) {
    Open();
    Hold("water_can");
    // The chair sends no message, so any rise in the count comes from the water can's hint.
    Target("Chair", 2.0f);
    const int before = MessagesSent();
    Frames(1);
    EXPECT_TRUE(SaveData::Instance().InventoryFound[0]);
    EXPECT_EQ(MessagesSent(), before);
    // The find is recorded in the first frame and the hint follows in the second, which is why no
    // message was expected until now.
    Frames(1);
    EXPECT_EQ(LastMessage(), "MOVE TOWARDS SINK AND FILL WATER");
    Frames(5);
    EXPECT_EQ(MessagesSent(), before + 1) << "shown once per scene";
}

TEST_F(TargetingTest, PickingUpHidesTheObjectInTheHolderAndDroppingLetsItFall) {
    struct Case {
        const char* name;
        const char* icon;   // nullptr: no icon of its own
        const char* shown;  // the HUD's words for it
    };
    // The names are easy to mix up: Key reads as "Red key" on the HUD, while OriginalKey reads as
    // just "Key". Stone has neither an icon nor words of its own, so its object name is shown.
    for (Case c : {Case{"Key", "RedKeyPng", "Red key"}, Case{"OriginalKey", "OrignalKeyPng", "Key"},
                   Case{"water_can", "WaterCanPng", "Water can"}, Case{"Meat", "MeatPng", "Meat"},
                   Case{"Stone", nullptr, "Stone"}}) {
        SCOPED_TRACE(c.name);
        Open();
        log.Clear();
        GameObject* held = Hold(c.name);
        auto* body = held->GetComponent<engine::Rigidbody>();
        // A held object is inactive, shrunk to 0.2, kinematic and without collisions. The drop has
        // to undo each of these, or the object would stay hidden, small or unable to fall.
        EXPECT_FALSE(held->activeSelf());
        EXPECT_EQ(held->parent(), Object("/Player/Holder"));
        EXPECT_EQ(held->transform().localScale, glm::vec3(0.2f));
        EXPECT_TRUE(body->isKinematic);
        EXPECT_FALSE(body->detectCollisions);
        EXPECT_EQ(Object("/Canvas/Hud/ObjectName")->GetComponent<engine::Text>()->text, c.shown);
        // Only the icon of the held object may show; the other three are checked to be hidden.
        for (const char* icon : {"RedKeyPng", "OrignalKeyPng", "WaterCanPng", "MeatPng"})
            EXPECT_EQ(Shown(std::string("/Canvas/Hud/") + icon), c.icon && std::string(c.icon) == icon) << icon;
        EXPECT_EQ(Logged(LogLevel::Info, "yes its showing"), c.icon != nullptr);
        EXPECT_TRUE(Logged(LogLevel::Info, std::string("Name Of The Object ") + c.name + " (GameObject)"));

        Frames(1);
        Tap("/Canvas/Hud/DropButton");
        EXPECT_TRUE(held->activeSelf());
        EXPECT_EQ(held->parent(), nullptr);
        // Nothing stands in the way here, so the object lands exactly on the drop point.
        EXPECT_EQ(held->transform().position(), Object("/Player/DropPoint")->transform().position());
        EXPECT_EQ(held->transform().localScale, glm::vec3(1.0f));
        EXPECT_FALSE(body->isKinematic);
        EXPECT_TRUE(body->detectCollisions);
        EXPECT_FALSE(interact().ObjectInHandCheck);
        EXPECT_FALSE(Shown("/Canvas/Hud/DropButton"));
        for (const char* icon : {"RedKeyPng", "OrignalKeyPng", "WaterCanPng", "MeatPng"})
            EXPECT_FALSE(Shown(std::string("/Canvas/Hud/") + icon));
    }
}

// Something solid between the player and the drop point stops the drop
// short of it, on the player's side; trigger volumes do not.
TEST_F(TargetingTest, ADropStopsShortOfWhatStandsInItsWay) {
    struct Case {
        bool wall;
        float landsAt;  // along the view; the drop point is 1.5 ahead
    };
    // With the wall the stone lands at 1.2 - 0.1 - 0.25 = 0.85, on the player's side of the wall
    // and short of the drop point.
    for (Case c : {Case{false, 1.5f}, Case{true, 1.2f - 0.1f - 0.25f}}) {
        SCOPED_TRACE(c.wall ? "a wall at 1.2" : "only a volume");
        Open();
        GameObject* stone = Hold("Stone");
        // The volume stands at 0.8 in both cases. If triggers stopped a drop, the stone would land
        // in front of it and neither expected distance would be met.
        Target("Volume", 0.8f)->GetComponent<engine::BoxCollider>()->isTrigger = true;
        if (c.wall) Target("Wall", 1.2f);
        Frames(1);
        Tap("/Canvas/Hud/DropButton");
        EXPECT_NEAR(stone->transform().position().z, c.landsAt, 1e-4f);
        EXPECT_EQ(stone->transform().position().x, 0.0f);
    }
}

TEST_F(TargetingTest, EveryDropLocksTheFirstTwoDoorsOfHouseOne) {
    Open();
    DoorController* front = Door(30.0f, DoorStates::OpenedLeft, {1});
    GameObject* back = scene().CreateObject("Back", Room());
    back->AddComponent<engine::Animator>();
    auto* backDoor = back->AddComponent<DoorController>();
    backDoor->state = DoorStates::Closed;
    // The drop locks the first two entries of this list. No trap is sprung and the dropped object
    // is only a stone, so the drop alone causes it.
    interact().doors1 = {front, backDoor};
    Hold("Stone");
    Frames(1);
    Tap("/Canvas/Hud/DropButton");
    EXPECT_EQ(front->state, DoorStates::Locked);
    EXPECT_EQ(backDoor->state, DoorStates::Locked);
    // Only the door that stood open plays its closing turn, named after the side it was opened to.
    // The closed one is locked without any animation.
    EXPECT_EQ(front->GetComponent<engine::Animator>()->firedTriggers(),
              std::vector<std::string>{"RotateDoorLeftClose"});
    EXPECT_TRUE(backDoor->GetComponent<engine::Animator>()->firedTriggers().empty());
}

// A scene authored in half: every missing reference is named once and its
// step skipped; a pickable without a body is still picked and dropped.
TEST_F(TargetingTest, AHalfAuthoredSceneIsReportedOnceAndNeverStopsTheGame) {
    // Only the two buttons are assigned, just enough to pick up and drop; the other references
    // stay empty.
    Open({{"PickButton", "/Canvas/Hud/PickButton"}, {"DropButton", "/Canvas/Hud/DropButton"}}, false);
    GameObject* stone = Target("Stone", 2.0f, "Pickable");
    Frames(3);
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "cam has not been assigned in the inspector !"), 1);
    // Aim by hand-placing a camera reference, nothing else authored.
    interact().cam = Object("/Player/Camera")->GetComponent<engine::Camera>();
    SetLevel(2, 1);
    Frames(3);
    ASSERT_TRUE(Shown("/Canvas/Hud/PickButton"));
    Tap("/Canvas/Hud/PickButton");
    EXPECT_TRUE(interact().ObjectInHandCheck);
    EXPECT_FALSE(stone->activeSelf());
    Frames(3);
    Tap("/Canvas/Hud/DropButton");
    EXPECT_TRUE(stone->activeSelf());
    EXPECT_EQ(stone->parent(), nullptr);
    EXPECT_EQ(stone->transform().position(), glm::vec3(0, 0, 2)) << "without a holder or drop point it stays put";
    Frames(3);
    // Many frames, a pick-up and a drop have passed by now. A count of exactly one per field shows
    // that a missing reference is reported once and not on every use.
    for (const char* field : {"ActionButton", "PickObjectLocation", "ObjectDropPosition", "ObjectName", "PickUpSound",
                              "SoundSpider", "RedKeyPng", "doors1"})
        EXPECT_EQ(LoggedContaining(LogLevel::Error, std::string(field) + " has not been assigned in the inspector !"),
                  1)
            << field;
}

// Each character has its own controller; the buttons reach both, and only
// the one in play acts.
TEST_F(TargetingTest, OnlyTheActiveCharacterAnswersTheButtons) {
    Open();
    GameObject* other = scene().CreateObject("Player2");
    other->SetActive(false);
    auto* second = other->AddComponent<Interact>();
    // The second controller gets a holder too, so that a lack of equipment is not what keeps it
    // from taking the key.
    second->PickObjectLocation = Object("/Player/Holder");
    auto* button = Object("/Canvas/Hud/PickButton")->GetComponent<engine::Button>();
    // One press now calls PickObjectFunction on both controllers; the one on the inactive object
    // must ignore it.
    button->onClick.bindings.push_back({other, "Interact", "PickObjectFunction", {}});
    Pickable("Key", 2.0f);
    Frames(1);
    Tap("/Canvas/Hud/PickButton");
    EXPECT_TRUE(interact().ObjectInHandCheck);
    EXPECT_FALSE(second->ObjectInHandCheck);
}

}  // namespace
