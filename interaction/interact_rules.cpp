// What the player is aiming at, and what it offers: the side of a door, or
// the first target rule that holds.
#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "game/game_manager.h"
#include "interaction/door_controller.h"
#include "interaction/interact.h"
#include "inventory/inventory_manager.h"

// Decides what the action button offers for the object under the player's aim. For ordinary
// targets, ApplyTargetRules gathers names, hand, reach, story flags and level into one snapshot
// and walks an ordered table until a rule fits both the target's name and the state; that rule may
// send a message, arm an action and run an extra step. Doors go through ChooseDoorSide, which
// matches the struck side and the door's recorded state instead. Both end by arming an action or
// hiding the button, and the armed names must exist in the action table. The snapshot borrows its
// strings, so it must not outlive the call.
struct Interact::Situation {
    std::string_view colliderName, bodyName, bodyTag;
    std::string_view held;  // the held object's name, empty while the hand is empty
    bool holding, inReach, heaterOn, letterPicked, meatPlaced;
    HouseStory::Burial burial;
    int remaining, level;
};

namespace {
using Need = bool (*)(const Interact::Situation&);
bool Always(const Interact::Situation&) { return true; }
bool InReach(const Interact::Situation& s) { return s.inReach; }
// With something in the hand, an "Openable" body fails this and falls through to the rules further
// down.
bool InReachEmptyHanded(const Interact::Situation& s) { return s.inReach && !s.holding; }
// Used by two rows: the sink's own, and a later one matching any target. While the can is held
// within reach, the second of them stops the search before the hints and actions below it.
bool WaterCanInReach(const Interact::Situation& s) { return s.inReach && s.held == "water_can"; }
// The letter flag is set when the level-3 letter is taken, the heater flag by either heater
// switch.
bool LetterToBurn(const Interact::Situation& s) { return s.inReach && s.heaterOn && s.letterPicked; }
bool DogToBurn(const Interact::Situation& s) { return s.inReach && s.heaterOn && s.meatPlaced; }
bool InReachLevel7(const Interact::Situation& s) { return s.inReach && s.level == 7; }
bool InReachLevel5(const Interact::Situation& s) { return s.inReach && s.level == 5; }
// The grave asks for what is still missing, whatever order the rest was done in.
bool NoShovelYet(const Interact::Situation& s) { return !s.burial.shovel; }
// Cleared by PickPurifiedBody71; the test for the shovel comes before it in the table.
bool NoBodyYet(const Interact::Situation& s) { return !s.burial.body; }
bool NotBuriedYet(const Interact::Situation& s) { return !s.burial.buried; }
// With the key held and 3 objectives remaining the lock only gives a hint; with exactly 1
// remaining this fails and the next rule can offer the opening.
bool KeyTooEarly(const Interact::Situation& s) { return s.inReach && s.held == "OriginalKey" && s.remaining != 1; }
bool OriginalKeyInReach(const Interact::Situation& s) { return s.inReach && s.held == "OriginalKey"; }
// Also true when the hand is marked as holding but no live object is found, since the held name is
// then empty.
bool WrongKeyInReach(const Interact::Situation& s) { return s.inReach && s.holding && s.held != "OriginalKey"; }

// Says which string of the snapshot a rule's name is compared with.
enum class Aim { BodyTag, BodyName, ColliderName, Anything };

// The action a rule arms: the same in every level, or one per level and
// none in the others.
struct Arm {
    std::string_view always = {};
    std::vector<std::pair<int, std::string_view>> byLevel = {};

    // An action in always wins over the per-level list. An empty result means there is nothing to
    // arm: on level 2 the sink's list, which has only level 1, gives one.
    std::string_view In(int level) const {
        if (!always.empty()) return always;
        for (auto& [n, action] : byLevel)
            if (n == level) return action;
        return {};
    }
};
// Leaves always empty, as otherwise the list would not be consulted.
Arm ByLevel(std::vector<std::pair<int, std::string_view>> actions) { return Arm{{}, std::move(actions)}; }
}  // namespace

// A rule holds when Matches and need both agree. Matches looks only at the name, so reach and
// story state must be covered by need. The defaults let a row with just a message give a hint and
// hide the button.
struct Interact::TargetRule {
    Aim aim;
    std::string_view name;
    Need need;
    std::string_view message = {};       // sent first
    Arm arm = {};                        // then armed
    void (Interact::*also)() = nullptr;  // then anything else

    bool Matches(const Situation& s) const {
        switch (aim) {
            case Aim::BodyTag:
                return s.bodyTag == name;
            case Aim::BodyName:
                return s.bodyName == name;
            case Aim::ColliderName:
                return s.colliderName == name;
            case Aim::Anything:
                return true;
        }
        return false;
    }
};

// Tried from the top; the first that holds acts and ends the frame's work.
const std::vector<Interact::TargetRule>& Interact::TargetRules() {
    using enum Aim;
    // Order carries meaning: a specific row must stand above the general one for the same target.
    // "Dustbin" offers BurnLetter when LetterToBurn holds, and otherwise reaches its hint. For
    // "coffinEnd" the missing shovel is asked for first, then the body, then the burial is
    // offered. The last row matches everything, so some rule holds for any target and an old
    // button is cleared.
    static const std::vector<TargetRule> rules = {
        {BodyTag, "Openable", InReachEmptyHanded, {}, {"OpenClose"}},
        {BodyName, "Letter", InReach, {}, {"PickLetter"}},
        {BodyName, "hand_purs_01", InReach, {}, {"PickPurse"}},
        {BodyName, "ID_02", InReach, {}, {"PickCard"}},
        {BodyName, "perfume_01", InReach, {}, {"PickPerfume"}},
        {BodyName, "BoneKey", InReach, {}, {"PickBoneKey"}},
        // Only house 1's sink does something with the can.
        {ColliderName, "Sink", WaterCanInReach, {}, ByLevel({{1, "PourBlood1"}})},
        {Anything, {}, WaterCanInReach, {}, {}, &Interact::MarkBottleFound},
        {ColliderName, "Sink", InReach, "Find a Water Bottle"},
        {ColliderName, "Heater", InReach, {}, ByLevel({{3, "HeaterLight"}, {4, "HeaterLight4"}})},
        {ColliderName, "Dustbin", LetterToBurn, {}, {"BurnLetter"}},
        {ColliderName, "Dustbin", InReach, "The dustbin is used to burn things. Find something to burn"},
        {ColliderName, "HeaterPipe", InReach, "Heater vent used to warm up the room"},
        {ColliderName, "cage", DogToBurn, {}, {"BurnDog"}},
        {ColliderName, "cage", InReach, "Find something to trap dog inside the cage"},
        {ColliderName, "tool_box_Cover", InReach, "Use the bone key to open the tool box", {"OpenToolBox"}},
        {ColliderName, "Shovel", InReachLevel7, {}, {"PickShovel"}},
        {ColliderName, "Shovel", InReachLevel5, "Find the girl's body first"},
        {ColliderName, "CabinetDoor", InReach, {}, {"OpenCabinetDoor"}},
        {ColliderName, "GirlBodyZombie1", InReach, {}, {"PickBody"}, &Interact::StartSkeletonSound},
        {ColliderName, "Coffin", InReach, "You can use it to purify souls", {"PurifyBody"}},
        {ColliderName, "PurifiedBody", InReach, {}, {"PickPurifiedBody"}},
        {ColliderName, "PurifiedBody71", InReach, {}, {"PickPurifiedBody71"}},
        {ColliderName, "coffinEnd", NoShovelYet, "Find the shovel first"},
        {ColliderName, "coffinEnd", NoBodyYet, "Bring the purified body to the grave"},
        {ColliderName, "coffinEnd", Always, "You can use it to bury someone", {"BuryPurifiedBody72"}},
        {ColliderName, "coffinLid", NotBuriedYet, "Place the body inside the coffin first"},
        {ColliderName, "coffinLid", Always, {}, {"CloseCoffinLid"}},
        {ColliderName,
         "Photo",
         Always,
         "It might be a photo of her daughter but she was never with her",
         {"PickPhoto"}},
        {ColliderName, "Lock", KeyTooEarly, "Find all the other clues first"},
        {ColliderName,
         "Lock",
         OriginalKeyInReach,
         {},
         ByLevel({{1, "OpenLock1"},
                  {2, "OpenLock2"},
                  {3, "OpenLock3"},
                  {4, "OpenLock4"},
                  {5, "OpenLock5"},
                  {6, "OpenLock6"}})},
        {ColliderName, "Lock", WrongKeyInReach, "Find the Original Key"},
        {ColliderName, "Lock", InReach, "Find the Original Key : "},
        {Anything, {}, Always},
    };
    return rules;
}

// Expects a live collider object in hit, because its name is read without a check.
void Interact::ApplyTargetRules(engine::GameObject& body) {
    // The hand is consulted only while ObjectInHandCheck is set, so held stays null when nothing
    // is marked as held.
    engine::GameObject* held = ObjectInHandCheck ? LiveHand() : nullptr;
    const GameManager& game = GameManager::Instance();
    const Situation s{hit.colliderObject.get()->name,
                      body.name,
                      body.tag,
                      held ? std::string_view(held->name) : std::string_view{},
                      ObjectInHandCheck,
                      playerNear,
                      story_.heaterTurnedOn,
                      story_.letterPicked,
                      meatPlaced,
                      story_.burial,
                      game.Objectives,
                      game.CurrentLevel};
    for (const TargetRule& rule : TargetRules()) {
        // The name is compared first, so a need is evaluated only for rows that fit the target.
        if (!rule.Matches(s) || !rule.need(s)) continue;
        if (!rule.message.empty()) SendMessage(std::string(rule.message));
        // A target with nothing to do offers no button: a stale one would act on the last target.
        if (std::string_view action = rule.arm.In(s.level); !action.empty())
            ArmAction(std::string(action));
        else
            HideActionButton();
        // Runs after the button is settled, so a row with an extra step and no action still hides
        // the button.
        if (rule.also) (this->*rule.also)();
        return;
    }
}

void Interact::MarkBottleFound() {
    FindItem(ItemIndex::Bottle);
    // The second flag is set only if the first pickup flag was not; repeated calls with the same
    // can just set it to true again.
    if (!story_.waterBottlePickedUp) story_.waterBottlePickedUp2 = true;
}

// ---------------------------------------------------------------- doors

namespace {
// Each side offers the opening away from it and the closing back.
struct DoorSide {
    // The name of the struck collider object, compared exactly.
    std::string_view collider;
    DoorStates state;
    std::string_view action;
};
// Pairs without a row offer nothing. A door at OpenedLeft can be closed from "RightCollider", but
// aiming at its "LeftCollider" finds no match.
constexpr DoorSide kDoorSides[] = {{"RightCollider", DoorStates::OpenedLeft, "RotateDoorCloseLeft"},
                                   {"RightCollider", DoorStates::Closed, "RotateDoorLeft"},
                                   {"LeftCollider", DoorStates::OpenedRight, "RotateDoorCloseRight"},
                                   {"LeftCollider", DoorStates::Closed, "RotateDoorRight"}};
}  // namespace

void Interact::ChooseDoorSide(engine::GameObject& door) {
    auto* controller = door.GetComponent<DoorController>();
    if (!controller) {
        refs_.Error(*this, "the door \"" + door.path() + "\" carries no DoorController");
        return HideActionButton();
    }
    const std::string_view side = hit.colliderObject.get()->name;
    // Other colliders on the door, such as a frame or handle, offer no action.
    if (side != "RightCollider" && side != "LeftCollider") return HideActionButton();
    const auto& levels = controller->canOpenOnLevels;
    // Checked before the state, so on a level missing from the list the door can be neither opened
    // nor closed, and an empty list bars it everywhere.
    if (std::find(levels.begin(), levels.end(), GameManager::Instance().CurrentLevel) == levels.end()) {
        SendMessage("This door cannot be opened right now");
        return HideActionButton();
    }
    for (const DoorSide& choice : kDoorSides) {
        if (choice.collider != side || choice.state != controller->state) continue;
        if (choice.action == "RotateDoorLeft") engine::Log::Info("1");
        // The door is passed along so that ObjectFor can hand this same door to TurnDoor at the
        // press.
        ArmAction(std::string(choice.action), &door);
        return;
    }
    HideActionButton();  // locked, or open towards this side
}
