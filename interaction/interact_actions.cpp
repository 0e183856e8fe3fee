// The action button's dispatcher: the story step each offered action carries out.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/game_manager.h"
#include "interaction/door_controller.h"
#include "interaction/door_lists.h"
#include "interaction/interact.h"
#include "interaction/open_close_controller.h"
#include "interaction/openable_controller.h"
#include "inventory/inventory_manager.h"
#include "persistence/save_load.h"

namespace {
// Looks an action's name up in a single table whose entry holds both the kind of object the step
// works on and the function that performs it. ObjectFor reads the first and ActionFunction runs
// the second, so a new action needs one entry and usually one method. The steps share the latest
// ray result in hit and the progress flags in story_: heater, letter and burial steps write flags
// that the target rules read to decide what is offered next. A step that finishes a task reports
// it through ObjectiveDone, and small helpers near the end do the repeated work on items,
// colliders, bodies and animators.
constexpr int kFirstLetter = int(ItemIndex::Letter1), kLastLetter = int(ItemIndex::Letter);
// Houses 1 to this one are where TakeLetter checks whether the house's part was already counted.
constexpr int kLastLetterHouse = 3;
// This and the two values below are delays handed to Invoke: before Button_Sound, before
// LetterShow and before DoorCloseSoundOff.
constexpr float kButtonSoundLength = 1.8f;
constexpr float kLetterPanelDelay = 3.0f;
constexpr float kFirstHouseOutLength = 9.0f;

// Null passes straight through, so callers can chain lookups that may fail and test once at the
// end. A null result therefore means either no object or no such component.
template <class C>
C* ComponentOn(engine::GameObject* object) {
    return object ? object->GetComponent<C>() : nullptr;
}
}  // namespace

// What each action does, and the object it is given: the collider's that the
// ray struck, its body's (the clues picked up) or the door the ray chose.
struct Interact::Action {
    // ObjectFor switches on this to pick the pointer that run later receives, so the two must
    // agree on which object is meant.
    ActsOn actsOn;
    // The object may be null, and many entries ignore it and work from hit or from the assigned
    // fields instead.
    std::function<void(Interact&, engine::GameObject*)> run;
};

// Returns null for a name that is not in the table. A found entry can be held by pointer, because
// the table is built on the first call and not changed afterwards.
const Interact::Action* Interact::FindAction(const std::string& name) {
    using enum ActsOn;
    static const std::unordered_map<std::string, Action> actions = {
        {"OpenClose",
         {Collider,
          [](Interact& i, engine::GameObject*) {
              // The object handed in is the collider's, while the OpenableController is looked up
              // on the body, so the body is fetched from hit here.
              engine::GameObject* body = i.hit.bodyObject.get();
              if (!body) return;
              // An empty drawer is only announced; it still opens or closes below.
              if (body->childCount() == 0) i.SendMessage("The Drawer is empty");
              if (auto* drawer = body->GetComponent<OpenableController>())
                  drawer->Execute();
              else
                  i.refs_.Error(i, "\"" + body->path() + "\" carries no OpenableController");
          }}},
        {"PickLetter", {Body, [](Interact& i, engine::GameObject* obj) { i.TakeLetter(obj); }}},
        {"PickPurse", {Body, [](Interact& i, engine::GameObject*) { i.TakeClue(ItemIndex::Purse, "Clue Picked"); }}},
        {"PickCard", {Body, [](Interact& i, engine::GameObject*) { i.TakeClue(ItemIndex::Card, "Clue Picked"); }}},
        {"PickPerfume",
         {Body, [](Interact& i, engine::GameObject*) { i.TakeClue(ItemIndex::Perfume, "Clue Picked"); }}},
        {"PickBoneKey",
         {Body,
          [](Interact& i, engine::GameObject* obj) {
              // As a Body action, this receives the picked key itself, so hiding obj takes the key
              // out of the scene.
              if (obj) obj->SetActive(false);
              i.FindItem(ItemIndex::BoneKey);
              i.SendMessage("Bone Key Picked");
              i.ObjectiveDone();
          }}},
        {"PourBlood1", {Collider, [](Interact& i, engine::GameObject*) { i.PourBlood(); }}},
        {"HeaterLight", {Collider, [](Interact& i, engine::GameObject*) { i.SwitchHeater3(); }}},
        {"HeaterLight4", {Collider, [](Interact& i, engine::GameObject*) { i.SwitchHeater4(); }}},
        {"BurnLetter", {Collider, [](Interact& i, engine::GameObject*) { i.BurnLetter(); }}},
        {"BurnDog", {Collider, [](Interact& i, engine::GameObject*) { i.BurnDog(); }}},
        {"OpenToolBox",
         {Collider,
          [](Interact& i, engine::GameObject*) {
              // The box cover's rule names no condition beyond reach, so no check for the bone key
              // is made here either.
              i.HideBody();
              i.SendMessage("Tool Box Opened");
              i.ObjectiveDone();
          }}},
        {"PickShovel",
         {Collider,
          [](Interact& i, engine::GameObject*) {
              // NoShovelYet reads this flag: once it is set, the grave stops asking for the
              // shovel. PickPurifiedBody71 reads it too, to choose its message.
              i.story_.burial.shovel = true;
              i.FindItem(ItemIndex::Shovel);
              i.HideBody();
              i.SendMessage("Shovel picked. Go to the cemetry for the burial");
              i.ObjectiveDone();
          }}},
        {"OpenCabinetDoor",
         {Collider,
          [](Interact& i, engine::GameObject*) {
              // A body that is gone is passed over silently; only a live body without the
              // controller is reported.
              engine::GameObject* body = i.hit.bodyObject.get();
              if (auto* cabinet = ComponentOn<OpenCloseController>(body))
                  cabinet->Execute();
              else if (body)
                  i.refs_.Error(i, "\"" + body->path() + "\" carries no OpenCloseController");
          }}},
        {"PickBody",
         {Collider,
          [](Interact& i, engine::GameObject*) {
              i.HideBody();
              i.SendMessage("Find some place to purify the soul of the lady");
              i.ObjectiveDone();
          }}},
        {"PurifyBody", {Collider, [](Interact& i, engine::GameObject*) { i.PurifyBody(); }}},
        {"PickPurifiedBody",
         {Collider,
          [](Interact& i, engine::GameObject*) {
              i.Show(i.purifiedBody, "purifiedBody", false);
              i.ObjectiveDone();
          }}},
        {"PickPurifiedBody71",
         {Collider,
          [](Interact& i, engine::GameObject*) {
              // NoBodyYet reads this flag at the grave, so the burial is not offered before it is
              // set.
              i.story_.burial.body = true;
              i.ColliderOff();
              i.Show(i.purifiedBody71, "purifiedBody71", false);
              // Shovel and body can be collected in either order, so the hint depends on whether
              // the shovel is already there.
              i.SendMessage(i.story_.burial.shovel ? "Lay the body in the grave"
                                                   : "You need a shovel to bury the body");
              i.ObjectiveDone();
          }}},
        {"BuryPurifiedBody72",
         {Collider,
          [](Interact& i, engine::GameObject*) {
              // NotBuriedYet reads this flag, which moves the coffin lid from its hint to offering
              // CloseCoffinLid.
              i.story_.burial.buried = true;
              i.ColliderOff();
              i.Show(i.buryBody, "buryBody", true);
              i.SendMessage("Close the lid of coffin");
              i.ObjectiveDone();
          }}},
        {"CloseCoffinLid",
         {Collider,
          [](Interact& i, engine::GameObject*) {
              i.ColliderOff();
              // The lid is whatever body the ray struck, so it must carry an Animator with a
              // "Close" trigger; Fire reports it if the Animator is missing.
              i.Fire(i.hit.bodyObject.get(), "the coffin lid", "Close");
              i.ObjectiveDone();
          }}},
        {"PickPhoto",
         {Collider,
          [](Interact& i, engine::GameObject*) {
              i.ColliderOff();
              i.HideBody();
              i.ObjectiveDone();
          }}},
        {"OpenLock1", {Collider, [](Interact& i, engine::GameObject* obj) { i.OpenLock1(obj); }}},
        {"OpenLock2",
         {Collider,
          [](Interact& i, engine::GameObject* obj) {
              // The house number selects the doors, the dummy and the names used in error reports.
              i.OpenHouseLock(obj, 2, "Lock Opened. Find more clues in the other houses");
          }}},
        {"OpenLock3",
         {Collider,
          [](Interact& i, engine::GameObject* obj) {
              i.OpenHouseLock(obj, 3, "Lock Opened. Go deep to look for more clues");
          }}},
        {"OpenLock4",
         {Collider, [](Interact& i, engine::GameObject* obj) { i.OpenLockAndDrop(obj, i.doors4, "doors4"); }}},
        {"OpenLock5",
         {Collider, [](Interact& i, engine::GameObject* obj) { i.OpenLockAndDrop(obj, i.doors5, "doors5"); }}},
        {"OpenLock6",
         {Collider, [](Interact& i, engine::GameObject* obj) { i.OpenLockAndDrop(obj, i.doors6, "doors6"); }}},
        {"RotateDoorLeft",
         {Door,
          [](Interact& i, engine::GameObject* obj) {
              // The four door actions differ only in the method called and the state recorded; an
              // opening records its side and a closing records Closed.
              i.TurnDoor(obj, &DoorController::RotateDoorLeft, int(DoorStates::OpenedLeft));
          }}},
        {"RotateDoorCloseLeft",
         {Door,
          [](Interact& i, engine::GameObject* obj) {
              i.TurnDoor(obj, &DoorController::RotateDoorCloseLeft, int(DoorStates::Closed));
          }}},
        {"RotateDoorRight",
         {Door,
          [](Interact& i, engine::GameObject* obj) {
              i.TurnDoor(obj, &DoorController::RotateDoorRight, int(DoorStates::OpenedRight));
          }}},
        {"RotateDoorCloseRight",
         {Door,
          [](Interact& i, engine::GameObject* obj) {
              i.TurnDoor(obj, &DoorController::RotateDoorCloseRight, int(DoorStates::Closed));
          }}},
    };
    // The lookup is exact and case-sensitive, so the names here must match those in the target
    // rules and in kDoorSides letter for letter.
    auto it = actions.find(name);
    return it == actions.end() ? nullptr : &it->second;
}

// Read at the press, from the latest ray result.
engine::GameObject* Interact::ObjectFor(const std::string& action, const engine::ObjectRef& door) const {
    const Action* found = FindAction(action);
    // An unknown name is treated as a Collider action, so the caller still gets the struck object,
    // and ActionFunction then ignores the name.
    switch (found ? found->actsOn : ActsOn::Collider) {
        case ActsOn::Door:
            // The door comes from the reference kept when the action was armed, not from hit, so
            // the turn goes to the door that was chosen even if the ray has moved on.
            return door.get();
        case ActsOn::Body:
            return hit.bodyObject.get();
        case ActsOn::Collider:
            break;
    }
    return hit.colliderObject.get();
}

// The handler gets *this, and obj is passed on unchecked, so handlers that use it must cope with
// null.
void Interact::ActionFunction(const std::string& action, engine::GameObject* obj) {
    // "PourBlood2" and any other name not listed do nothing.
    if (const Action* found = FindAction(action)) found->run(*this, obj);
}

// ---------------------------------------------------------------- clues

void Interact::TakeClue(ItemIndex item, const char* message) {
    // Shared by the purse, card and perfume: the item is marked in the inventory, then the struck
    // collider and its body leave play, and the objective is reported last.
    FindItem(item);
    ColliderOff();
    HideBody();
    SendMessage(message);
    ObjectiveDone();
}

// The letter parts are numbered in the order they are taken, across houses
// and restarts. Each letter house's part counts once: taken again after a
// retry or a restart it marks nothing more. Later houses count on past the
// four letter items; those takes are counted but mark nothing, so no other
// clue is marked by mistake.
void Interact::TakeLetter(engine::GameObject* obj) {
    const int level = GameManager::Instance().CurrentLevel;
    if (level == 1 || level == 2) {
        engine::Log::Info("Show letter panel here");
        SendMessage("Find THE NEXT PART OF THE LETTER");
        if (obj) obj->SetActive(false);
        ObjectiveDone();
    } else if (level == 3) {
        engine::Log::Info("Show Full letter panel here");
        if (obj) obj->SetActive(false);
        // Together with a heater that is on, this makes the dustbin offer BurnLetter instead of
        // its hint.
        story_.letterPicked = true;
        ObjectiveDone();
    }
    // The objective has been reported by this point, so a letter taken again still completes its
    // task even though the count stays as it is.
    const int count = SaveData::Instance().LetterCount;
    // The count is the number the next part will get. On level 2 with a count of 2 the part is new
    // and the count becomes 3; picked up again, 3 > 2 returns here. Above level 3 this test is
    // skipped.
    if (level >= 1 && level <= kLastLetterHouse && count > level) {
        engine::Log::Info("Letter part " + std::to_string(level) + " was already taken");
        return;
    }
    // The count doubles as an ItemIndex, so it must lie between the first and last letter
    // positions before the cast; a larger one would name some other item.
    if (count >= kFirstLetter && count <= kLastLetter)
        FindItem(ItemIndex(count));
    else
        engine::Log::Info("Letter number " + std::to_string(count) + " has no letter item left to mark found");
    // Raised and saved even when no item was marked, so the numbering carries on after a restart.
    ++SaveData::Instance().LetterCount;
    SaveLoad::SaveProgress();
}

// ---------------------------------------------------------------- sink, heaters, burning

void Interact::PourBlood() {
    engine::Log::Info("pour blood called");
    Show(ScreamSound, "ScreamSound", true);
    // A missing particle object or component is reported, but the step still goes on to its
    // message and objective, so the story can't stall on it.
    if (Assigned(sinkBloodParticle, "sinkBloodParticle")) {
        if (auto* blood = sinkBloodParticle->GetComponent<engine::ParticleSystem>())
            blood->Play();
        else
            refs_.Error(*this, "sinkBloodParticle carries no ParticleSystem");
    }
    ColliderOff();
    SendMessage("No water in this house I guess. Have to find a way to get out of here");
    ObjectiveDone();
}

// The flag is flipped first, so everything below reads the new state. It is the same flag the
// level-4 heater uses, and the burning rules read it as well.
void Interact::SwitchHeater3() {
    story_.heaterTurnedOn = !story_.heaterTurnedOn;
    if (story_.heaterTurnedOn) {
        engine::Log::Info("Heater On");
        SwapLights(heaterLights, "heaterLights", true);
        SendMessage("Heater is On Now");
    } else {
        SwapLights(heaterLights, "heaterLights", false);
        engine::Log::Info("Heater Off");
    }
    Show(ButtonSound, "ButtonSound", true);
    // Scheduled on every press, whether the heater went on or off.
    Invoke("Button_Sound", kButtonSoundLength);
    Show(HeaterOn, "HeaterOn", story_.heaterTurnedOn);
}

// The level-4 heater also opens the cage for the dog; its click is not switched on here.
void Interact::SwitchHeater4() {
    // Here the flag is tested before it changes, so this branch is the switching off: the cage
    // door closes and the cage's collider comes back. Switching on does the reverse.
    if (story_.heaterTurnedOn) {
        Fire(cageDoor4, "cageDoor4", "Close");
        SetCageCollider(true);
        engine::Log::Info("me kia karu");
        story_.heaterTurnedOn = false;
        SwapLights(heaterLights4, "heaterLights4", false);
    } else {
        Fire(cageDoor4, "cageDoor4", "Open");
        SetCageCollider(false);
        story_.heaterTurnedOn = true;
        SwapLights(heaterLights4, "heaterLights4", true);
        engine::Log::Info("light 444");
        SendMessage("Heater is On Now");
    }
    Invoke("Button_Sound", kButtonSoundLength);
}

// Entry 0 shows while off, entry 1 while on; the one going dark is hidden first.
void Interact::SwapLights(const std::vector<engine::GameObject*>& lights, std::string_view field, bool on) {
    // With on true, entry 0 is hidden and then entry 1 is shown; with on false, entry 1 is hidden
    // and then entry 0 is shown.
    const int dark = on ? 0 : 1, lit = on ? 1 : 0;
    for (int entry : {dark, lit}) {
        const std::string name = std::string(field) + "[" + std::to_string(entry) + "]";
        // A list with fewer than two entries gives Show a null under a name such as
        // "heaterLights[1]" instead of being read past its end.
        Show(size_t(entry) < lights.size() ? lights[size_t(entry)] : nullptr, name, entry == lit);
    }
}

// Works on the object named "cage" that shares a parent with cageDoor4, not on the door itself.
// Renaming it or moving it to another parent breaks the lookup, which is then reported.
void Interact::SetCageCollider(bool enabled) {
    if (!Assigned(cageDoor4, "cageDoor4")) return;
    engine::GameObject* cage = cageDoor4->parent() ? cageDoor4->parent()->Find("cage") : nullptr;
    if (auto* box = ComponentOn<engine::BoxCollider>(cage))
        box->SetEnabled(enabled);
    else
        refs_.Error(*this, "cageDoor4 has no sibling \"cage\" with a BoxCollider");
}

// The clone is shown at once, LetterShow follows after kLetterPanelDelay, and StopLetterBurn runs
// as a coroutine whose handle is kept in co.
void Interact::BurnLetter() {
    ColliderOff();
    Show(letterClone, "letterClone", true);
    engine::Log::Info("Burning Burning");
    Invoke("LetterShow", kLetterPanelDelay);
    SendMessage("The Letter is burning. It must be some kind of a clue");
    ObjectiveDone();
    co = StartCoroutine(StopLetterBurn());
}

void Interact::BurnDog() {
    ColliderOff();
    Show(dog4, "dog4", false);
    Show(DogClone, "DogClone", true);
    engine::GameObject* body = hit.bodyObject.get();
    // The cage door is found from the struck body: up to its parent, then down to the child named
    // "door". If any step fails, Fire gets null and reports it.
    engine::GameObject* cageParent = body ? body->parent() : nullptr;
    Fire(cageParent ? cageParent->Find("door") : nullptr, "the cage's \"door\"", "Close");
    SetCageCollider(false);
    Show(cover, "cover", true);
    engine::Log::Info("just check in");
    SendMessage("Lets hope good comes out of it");
    co4 = StartCoroutine(StopDogBurn());
    ObjectiveDone();
}

// Unlike the two burning steps, this reports no objective itself; PickPurifiedBody does so when
// the body is collected.
void Interact::PurifyBody() {
    ColliderOff();
    Show(purifyBody, "purifyBody", true);
    SendMessage("Wait for the body to be purified");
    co6 = StartCoroutine(StopPurification());
}

// ---------------------------------------------------------------- locks and doors

bool Interact::HoldingOriginalKey() const {
    // An empty hand counts as not holding the key. The match is on the object's exact name, the
    // same one the lock rules compare.
    engine::GameObject* hand = LiveHand();
    return hand && hand->name == "OriginalKey";
}

// The house-complete panel over a paused game, the key dropped.
void Interact::CompleteHouse() {
    // Callers must test HoldingOriginalKey before calling this, because the key leaves the hand
    // here and the test would fail afterwards.
    Show(CompletePanel, "CompletePanel", true);
    engine::Time::SetTimeScale(0.0f);
    DropObjectFunction();
}

// House 1's doors swing open but stay Locked in the record.
void Interact::OpenLock1(engine::GameObject* obj) {
    if (obj) obj->SetActive(false);
    // Only the panel, the pause and the door swap depend on the key; the doors below open and the
    // objective is reported either way.
    if (HoldingOriginalKey()) {
        CompleteHouse();
        Show(DummyDoor1, "DummyDoor1", true);
        Show(AnimatedDoor1, "AnimatedDoor1", false);
        engine::Log::Info("Dropped");
    }
    // A missing entry is skipped, so one unassigned door does not keep the other from opening.
    auto openDoor = [this](int index) {
        if (DoorController* door = DoorEntry(doors1, "doors1", index)) door->RotateDoorRight();
    };
    openDoor(0);
    engine::Log::Info("yes its in");
    Show(FirstHouseOut, "FirstHouseOut", true);
    Invoke("DoorCloseSoundOff", kFirstHouseOutLength);
    openDoor(1);
    SendMessage("Lock Opened. Find more clues in the other houses");
    ObjectiveDone();
}

// The house door's record says Closed again while it swings open to the right.
void Interact::UnlockAndOpen(const std::vector<DoorController*>& doors, std::string_view field) {
    // Without a door entry nothing is unlocked or turned, yet the callers still send their message
    // and report the objective.
    DoorController* door = DoorEntry(doors, field, 0);
    if (!door) return;
    // The lock is lifted before the door is asked to turn.
    UnLockDoor(doors, 0);
    door->RotateDoorRight();
}

// Houses 2 and 3: the house door is swapped for its dummy.
void Interact::OpenHouseLock(engine::GameObject* obj, int house, const char* message) {
    // Any number other than 2 selects house 3's objects, so a further house needs its own choice
    // here and at the doors below.
    engine::GameObject* dummy = house == 2 ? DummyDoor2 : DummyDoor3;
    engine::GameObject* animated = house == 2 ? AnimatedDoor2 : AnimatedDoor3;
    const std::string n = std::to_string(house);
    if (obj) obj->SetActive(false);
    if (HoldingOriginalKey()) {
        CompleteHouse();
        Show(dummy, "DummyDoor" + n, true);
        Show(animated, "AnimatedDoor" + n, false);
        engine::Log::Info("Dropped");
    }
    UnlockAndOpen(house == 2 ? doors2 : doors3, "doors" + n);
    SendMessage(message);
    ObjectiveDone();
}

// Houses 4 to 6 drop and pause a second time, whatever is held.
void Interact::OpenLockAndDrop(engine::GameObject* obj, const std::vector<DoorController*>& doors,
                               std::string_view field) {
    // The lock object is hidden first, and unlike houses 1 to 3 no door is exchanged for a dummy.
    if (obj) obj->SetActive(false);
    if (HoldingOriginalKey()) CompleteHouse();
    UnlockAndOpen(doors, field);
    SendMessage("Lock Opened. Find more clues in the other houses");
    ObjectiveDone();
    DropObjectFunction();
    engine::Time::SetTimeScale(0.0f);
}

// Takes the turning method as a member pointer, so one function serves all four directions. A null
// object and one without a DoorController end in the same warning.
void Interact::TurnDoor(engine::GameObject* obj, void (DoorController::*turn)(), int toState) {
    auto* door = ComponentOn<DoorController>(obj);
    if (!door) {
        engine::Log::Warning("Interact: the door to turn is gone");
        return;
    }
    (door->*turn)();
    // ChooseDoorSide compares this state to pick the next action. After RotateDoorLeft it is
    // OpenedLeft, so the door's right collider then offers RotateDoorCloseLeft.
    door->state = DoorStates(toState);
}

// ---------------------------------------------------------------- the actions' terms

void Interact::FindItem(ItemIndex item) {
    // Searched afresh on every call, so no pointer to the inventory outlives a scene.
    auto* inventory = gameObject().scene()->FindObjectOfType<InventoryManager>();
    if (!inventory) {
        refs_.Error(*this, "the scene has no InventoryManager to mark items found");
        return;
    }
    const int index = int(item);
    // The enum value is used directly as a position in items, so the two orders must match. The
    // negative test comes first because the cast to size_t would turn -1 into a huge number.
    if (index < 0 || size_t(index) >= inventory->items.size()) {
        engine::Log::Error("Interact: the inventory has no item at position " + std::to_string(index));
        return;
    }
    inventory->items[size_t(index)]->Found();
}

// Each call reports one task, so an action should reach it once per press.
void Interact::ObjectiveDone() { GameManager::Instance().TaskComplete(); }

// Affects the collider the latest ray struck, and does nothing if that collider is no longer live.
void Interact::ColliderOff() {
    if (engine::Collider* collider = hit.liveCollider()) collider->SetEnabled(false);
}

// Deactivates the struck body, which may be a different object from the one holding the collider.
void Interact::HideBody() {
    if (engine::GameObject* body = hit.bodyObject.get()) body->SetActive(false);
}

// The field text is used only for the error report. A null target and a target without an Animator
// are reported alike, so callers can pass a failed lookup straight in.
void Interact::Fire(engine::GameObject* target, std::string_view field, std::string_view trigger) {
    auto* animator = ComponentOn<engine::Animator>(target);
    if (animator)
        animator->SetTrigger(trigger);
    else
        refs_.Error(*this, std::string(field) + " has no Animator for \"" + std::string(trigger) + "\"");
}
