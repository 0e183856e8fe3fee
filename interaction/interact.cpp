/*
 * Runs the player's aiming and hand logic. Each frame Update casts a ray from the camera, stores
 * what it struck in hit, and sets the pick, drop and action buttons from it; a press comes later
 * and works on that stored target, not on a new ray. ObjectInHandCheck splits the flow: while
 * false, the hand follows the ray; once a pick-up sets it, the hand stays on the held object until
 * DropObjectFunction clears it. Target and hand are kept as references that notice destruction,
 * because either object may vanish between frames.
 */
#include "interaction/interact.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "game/game_manager.h"
#include "game/message_system.h"
#include "interaction/door_controller.h"
#include "interaction/door_lists.h"
#include "inventory/items.h"
#include "persistence/save_load.h"

namespace {
constexpr float kReach = 4.0f;
constexpr float kDoorSoundLength = 5.0f;
// A dropped thing is let go this far short of a wall, so that it falls on the player's side.
constexpr float kDropClearance = 0.25f;
constexpr float kAnkle = 0.1f;  // low enough to find the wall under a window
constexpr int kMaxVolumesPassed = 16;
constexpr float kPastVolume = 1e-3f;

// Climbs the parents from object, so root itself and everything below it count as within; a null
// on either side gives false.
bool IsWithin(const engine::GameObject* object, const engine::GameObject* root) {
    for (; object && root; object = object->parent())
        if (object == root) return true;
    return false;
}

// The pick-up log relies on the null case when no holder is assigned and the hand has no parent.
std::string TextForm(const engine::GameObject* object) { return object ? object->name + " (GameObject)" : "null"; }

std::string TextForm(glm::vec3 v) {
    char text[96];
    // snprintf cuts the text at the buffer's end, so extremely large coordinates shorten the log
    // line rather than overrun it.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

std::string TextForm(glm::quat q) {
    char text[128];
    std::snprintf(text, sizeof text, "(%.5f, %.5f, %.5f, %.5f)", q.x, q.y, q.z, q.w);
    return text;
}
}  // namespace

// The stored pointer may be stale, so it is only compared with the object's present components and
// handed out when one of them matches.
engine::Collider* Interact::RayTarget::liveCollider() const {
    engine::GameObject* object = colliderObject.get();
    if (!object || !collider) return nullptr;
    for (auto& c : object->components())
        if (c.get() == collider) return collider;
    return nullptr;  // the collider alone was destroyed
}

// Progress is reloaded whether or not a message system was found; without one, SendMessage reports
// each text as an error instead of showing it.
void Interact::Start() {
    if (GameController::instance && GameController::instance->messageSystem)
        messageSystem = GameController::instance->messageSystem;
    else
        refs_.Error(*this, "no gameplay controller with a messageSystem to send messages through");
    SaveLoad::ReloadProgress();
}

// The listener captures this, so it must come off the button before the controller is gone. An
// empty armedAction_ means this controller has no listener there, and the button is left alone.
void Interact::OnDestroy() {
    if (armedAction_.empty() || !ActionButton) return;
    if (auto* button = ActionButton->GetComponent<engine::Button>()) button->onClick.RemoveAllListeners();
}

// ---------------------------------------------------------------- the frame pass

void Interact::Update() {
    // Comes first so that the rest of the frame reads story flags that belong to the current
    // house.
    BeginHouseWhenChanged();
    heldView_.Show(ObjectInHandCheck ? LiveHand() : nullptr, cam ? &cam->gameObject() : nullptr);
    PlayDoorOpenSound();
    ShowWaterHint();
    // Pick and drop keep their state when nothing is struck; the action
    // button only ever offers what the player is looking at.
    if (!CastRay()) return HideActionButton();
    engine::GameObject* body = hit.bodyObject.get();
    // Runs before the parent test because the hand follows any struck body, while doors and target
    // rules need a parent to look at.
    UpdateHand(*body);
    engine::GameObject* parent = body->parent();
    if (!parent) return HideActionButton();
    // A near door takes its own path and skips the target rules. While something is held,
    // playerNear is still the value from the pick-up.
    if (parent->CompareTag("Door") && playerNear) {
        ChooseDoorSide(*parent);
        return;
    }
    ApplyTargetRules(*body);
}

void Interact::BeginHouseWhenChanged() { story_.Begin(GameManager::Instance().CurrentLevel); }

// Polls the static flag that DoorController::RotateDoorLeft raises; DoorSoundEnableFalse later
// lowers it and hides the sound object.
void Interact::PlayDoorOpenSound() {
    if (!DoorSoundEnable) return;
    Show(DoorOpenSound, "DoorOpenSound", true);
    // Repeated every frame while the request stands; the first one due clears it.
    Invoke("DoorSoundEnableFalse", kDoorSoundLength);
}

void Interact::ShowWaterHint() {
    // Only a bottle that is found but not yet hinted at gets past this test, and setting the
    // second flag below keeps the message from going out every frame.
    if (!story_.waterBottlePickedUp2 || story_.waterBottlePickedUp) return;
    SendMessage("MOVE TOWARDS SINK AND FILL WATER");
    story_.waterBottlePickedUp = true;
}

// A ray that strikes nothing leaves the last target in place, so a button
// still shown acts on what the player last aimed at.
bool Interact::CastRay() {
    if (!Assigned(cam, "cam")) return false;
    ray.origin = cam->transform().position();
    ray.direction = cam->transform().forward();
    engine::RaycastHit result;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, result)) return false;
    // The objects are kept as references but the collider as a bare pointer, which is why
    // liveCollider has to check it against its object.
    hit.colliderObject = result.colliderObject()->ref();
    hit.bodyObject = result.bodyObject()->ref();
    hit.collider = result.collider;
    return true;
}

void Interact::UpdateHand(engine::GameObject& body) {
    if (ObjectInHandCheck) {
        // Hand and nearness stay as they were at the pick-up.
        Show(PickButton, "PickButton", false);
        Show(DropButton, "DropButton", true);
        HideActionButton();
        return;
    }
    // Hand takes the collider's object, while the tag tests below read the body's object; the two
    // need not be the same.
    SetHand(hit.colliderObject.get());
    // Measured to the struck object's own position, not to the point the ray hit, so a large
    // object can count as far although its surface is close. Exactly kReach still counts as near.
    playerNear = glm::distance(transform().position(), Hand->transform().position()) <= kReach;
    const bool pickable = body.CompareTag("Pickable");
    // A pickable object out of reach matches neither branch, so the pick button keeps its state.
    if (pickable && playerNear) {
        Show(PickButton, "PickButton", true);
        Show(DropButton, "DropButton", false);
        SetObjectName("");
    } else if (!pickable) {
        Show(PickButton, "PickButton", false);
    }
    // The spider's sound follows the aim both on and off, whereas the skeleton's is only switched
    // on here.
    Show(SoundSpider, "SoundSpider", body.CompareTag("Spider") && playerNear);
    if (body.CompareTag("Skeleton") && playerNear) StartSkeletonSound();
}

// ---------------------------------------------------------------- the action button

void Interact::ArmAction(std::string action, engine::GameObject* door) {
    engine::Button* button = ButtonOf(ActionButton, "ActionButton");
    if (!button) return;
    ActionButton->SetActive(true);
    // Arming again replaces the previous listener; without this, one press would run an action for
    // each time the button was armed.
    button->onClick.RemoveAllListeners();
    // Captured as a reference because the door may be destroyed between arming and the press; for
    // an action without a door it is empty.
    engine::ObjectRef captured = door ? door->ref() : engine::ObjectRef{};
    // Copied before the lambda moves from action; after the move the string's content could no
    // longer be relied on.
    armedAction_ = action;
    button->onClick.AddListener([this, action = std::move(action), captured] {
        // Presses handled in one frame (a tap and the key, or a slow frame)
        // all see the same target: only the first acts on it.
        if (engine::Time::frameCount() == actedInFrame_) return;
        actedInFrame_ = engine::Time::frameCount();
        // Looked up when the press arrives, not when the button was armed, so a target lost in
        // between ends in the warning below.
        engine::GameObject* obj = ObjectFor(action, captured);
        if (obj)
            ActionFunction(action, obj);
        else
            engine::Log::Warning("Interact: the target of \"" + action + "\" is gone");
    });
}

void Interact::HideActionButton() {
    engine::Button* button = ButtonOf(ActionButton, "ActionButton");
    if (!button) return;
    button->onClick.RemoveAllListeners();
    // Cleared together with the listener, since OnDestroy reads the name to decide whether one is
    // left to remove.
    armedAction_.clear();
    ActionButton->SetActive(false);
}

void Interact::StartSkeletonSound() { Show(SkeletonSound, "SkeletonSound", true); }

// ---------------------------------------------------------------- pick-up and drop

void Interact::PickObjectFunction() {
    if (!isActiveAndEnabled()) return;  // the other character's button binding
    engine::GameObject* target = hit.colliderObject.get();
    if (!target) {
        engine::Log::Warning("Interact: nothing to pick up, the object aimed at is gone");
        return;
    }
    PlayPickUpSound();
    SetHand(target);
    ShowIconFor(Hand->name);
    engine::Log::Info("Name Of The Object " + TextForm(Hand));
    // The real object stays inactive while held; the player sees the copy made by HeldView, which
    // tests only the children's active flags and so still finds a look to copy.
    Hand->SetActive(false);
    engine::Rigidbody* body = BodyOfHand();
    // With collisions off here and the body made kinematic below, physics neither strikes nor
    // moves it in the hand; DropObjectFunction reverses both.
    if (body) body->detectCollisions = false;
    if (Assigned(PickObjectLocation, "PickObjectLocation")) {
        const engine::Transform& holder = PickObjectLocation->transform();
        Hand->transform().SetPositionAndRotation(holder.position(), holder.rotation());
        Hand->SetParent(PickObjectLocation);
        // Must follow SetParent, which gives the holder at least one child to scale.
        PickObjectLocation->GetChild(0)->transform().localScale = glm::vec3(0.2f);
    }
    engine::Log::Info("water can position " + TextForm(Hand->transform().position()) + "  water can rotation " +
                      TextForm(Hand->transform().rotation()) + "water can position " + TextForm(Hand->parent()));
    if (body) body->isKinematic = true;
    // From the next Update on, this freezes Hand and playerNear and swaps the pick button for the
    // drop button.
    ObjectInHandCheck = true;
    SetObjectName(DisplayName(target->name));
}

void Interact::DropObjectFunction() {
    if (!isActiveAndEnabled()) return;  // the other character's button binding
    // The four icons are hidden without asking which was shown; an icon added to the table in
    // ShowIconFor needs a line here as well.
    Show(RedKeyPng, "RedKeyPng", false);
    Show(OrignalKeyPng, "OrignalKeyPng", false);
    Show(WaterCanPng, "WaterCanPng", false);
    Show(MeatPng, "MeatPng", false);
    // Null when the held object was destroyed. The rest still runs, so the name, the drop button
    // and ObjectInHandCheck are reset and the player can pick up again.
    engine::GameObject* hand = LiveHand();
    // Found before the object is back in the world, so that it cannot stand in its own way.
    const bool placed = hand && Assigned(ObjectDropPosition, "ObjectDropPosition");
    const glm::vec3 landing = placed ? DropPointInReach() : glm::vec3(0.0f);
    if (hand) hand->SetActive(true);
    if (Assigned(PickObjectLocation, "PickObjectLocation") && PickObjectLocation->childCount() > 0) {
        // Done while the object is still under the holder; after SetParent(nullptr) below, the
        // first child would be something else or missing.
        PickObjectLocation->GetChild(0)->transform().localScale = glm::vec3(1.0f);
        PlayPickUpSound();
    }
    if (engine::Rigidbody* body = BodyOfHand()) {
        body->detectCollisions = true;
        body->isKinematic = false;
    }
    if (hand) hand->SetParent(nullptr);
    ObjectInHandCheck = false;
    // landing holds a real point only when placed is true; otherwise the object is released
    // without being moved here.
    if (placed) hand->transform().SetPosition(landing);
    SetObjectName("");
    Show(DropButton, "DropButton", false);
    // The address of a vector member is not null even when the list is empty, so an empty list is
    // turned into null to be reported as unassigned.
    if (Assigned(doors1.empty() ? nullptr : &doors1, "doors1")) {
        LockDoor(doors1, 0);
        LockDoor(doors1, 1);
    }
}

// The drop point, or, when a wall or furniture stands between the player
// and it, just short of that on the player's side: a drop never puts a thing
// through a wall (or out of a window) where the player cannot follow. The
// way is tried low, at the drop point's height and from the eye.
glm::vec3 Interact::DropPointInReach() const {
    // ObjectDropPosition must be set; DropObjectFunction checks it before calling.
    const glm::vec3 feet = transform().position();
    const glm::vec3 drop = ObjectDropPosition->transform().position();
    glm::vec3 across(drop.x - feet.x, 0.0f, drop.z - feet.z);
    const float length = glm::length(across);
    // A drop point straight above or below the feet has no horizontal direction, and the division
    // below would break down.
    if (length < 1e-4f) return drop;
    across /= length;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const float dropHeight = drop.y - feet.y;
    const glm::vec3 eye = cam ? cam->transform().position() : feet + up * dropHeight;
    struct Way {
        glm::vec3 from, to;
    };
    const Way ways[] = {
        {feet + up * kAnkle, feet + up * kAnkle + across * length}, {feet + up * dropHeight, drop}, {eye, drop}};
    float clear = 1.0f;  // the share of the way that is free
    // The most obstructed way decides. Shares are compared rather than distances because the way
    // from the eye slopes and differs in length from the level ones.
    for (const Way& way : ways) clear = std::min(clear, FreeShare(way.from, way.to, LiveHand()));
    if (clear >= 1.0f) return drop;
    // With the drop point 2 away and an obstacle halfway, clear is 0.5 and reach is 0.5 * 2 - 0.25
    // = 0.75. An obstacle nearer than the clearance would give a negative reach, behind the
    // player, so it stops at 0.
    const float reach = std::max(0.0f, clear * length - kDropClearance);
    return feet + across * reach + up * dropHeight;
}

// How much of the way from `from` to `to` is free of solid colliders; trigger
// volumes (the traps', the cage's) and the dropped thing itself let it through.
float Interact::FreeShare(const glm::vec3& from, const glm::vec3& to, const engine::GameObject* dropped) {
    const float length = glm::distance(from, to);
    // Points this close count as fully free, which also keeps the division below away from zero.
    if (length < 1e-4f) return 1.0f;
    const glm::vec3 direction = (to - from) / length;
    float travelled = 0.0f;
    // Each pass resumes just behind the last volume let through. On a way of 2 with a trigger at
    // 0.5 and a wall at 1.2, the second ray starts at 0.501, strikes after 0.699 and the result is
    // 1.2 / 2 = 0.6.
    for (int volume = 0; volume < kMaxVolumesPassed; ++volume) {
        engine::RaycastHit struck;
        const glm::vec3 at = from + direction * travelled;
        // The ray is shortened by what is already travelled, so a collider beyond the end point
        // does not count.
        if (!engine::Physics::Raycast(at, direction, struck, length - travelled)) return 1.0f;
        travelled += struck.distance;
        // With dropped null, IsWithin is false and every solid collider blocks.
        if (!struck.collider->isTrigger && !IsWithin(struck.colliderObject(), dropped)) return travelled / length;
        travelled += kPastVolume;  // a ray that starts inside a collider does not strike it
    }
    engine::Log::Error("Interact: a drop's way passes more than " + std::to_string(kMaxVolumesPassed) +
                       " trigger volumes; treating it as blocked there");
    return travelled / length;
}

void Interact::ShowIconFor(const std::string& name) {
    struct Icon {
        const char* object;
        // A pointer to member lets the constant table name a field, which is then read from this
        // controller when the icon is shown.
        engine::GameObject* Interact::*icon;
        const char* field;
    };
    static constexpr Icon icons[] = {{"Key", &Interact::RedKeyPng, "RedKeyPng"},
                                     {"OriginalKey", &Interact::OrignalKeyPng, "OrignalKeyPng"},
                                     {"water_can", &Interact::WaterCanPng, "WaterCanPng"},
                                     {"Meat", &Interact::MeatPng, "MeatPng"}};
    const Icon* shown = nullptr;
    for (const Icon& icon : icons)
        if (name == icon.object) shown = &icon;
    // A name outside the table leaves the icons as they are; a known one turns its own on and the
    // others off.
    if (!shown) return;
    engine::Log::Info("yes its showing");
    for (const Icon& icon : icons) Show(this->*icon.icon, icon.field, &icon == shown);
}

// Keeps the raw pointer and the reference in step. LiveHand reads only the reference, so assigning
// Hand alone would leave pick and drop working on the old object.
void Interact::SetHand(engine::GameObject* object) {
    Hand = object;
    handRef_ = object ? object->ref() : engine::ObjectRef{};
}

// Null both for a hand that is gone and for one without a Rigidbody, and callers then skip the
// physics; only the second case is logged.
engine::Rigidbody* Interact::BodyOfHand() const {
    engine::GameObject* hand = LiveHand();
    if (!hand) return nullptr;
    auto* body = hand->GetComponent<engine::Rigidbody>();
    if (!body) engine::Log::Warning("Interact: \"" + hand->path() + "\" has no Rigidbody to hold or let fall");
    return body;
}

void Interact::PlayPickUpSound() {
    if (Assigned(PickUpSound, "PickUpSound")) PickUpSound->Play();
}

void Interact::SetObjectName(const std::string& text) {
    if (Assigned(ObjectName, "ObjectName")) ObjectName->text = text;
}

// ---------------------------------------------------------------- shared helpers

void Interact::Show(engine::GameObject* target, std::string_view field, bool active) {
    if (Assigned(target, field)) target->SetActive(active);
}

void Interact::SendMessage(const std::string& text) {
    if (messageSystem)
        messageSystem->SendMessage(text);
    else
        refs_.Error(*this, "no message system for \"" + text + "\"");
}

engine::Button* Interact::ButtonOf(engine::GameObject* object, std::string_view field) {
    if (!Assigned(object, field)) return nullptr;
    auto* button = object->GetComponent<engine::Button>();
    if (!button) refs_.Error(*this, std::string(field) + " carries no Button");
    return button;
}

void Interact::DoorSoundEnableFalse() {
    DoorSoundEnable = false;
    Show(DoorOpenSound, "DoorOpenSound", false);
}

void Interact::Reflect(engine::Fields& f) {
    if (f.writing()) Hand = LiveHand();  // never write out an object that is gone
    f("cam", cam);
    f("Hand", Hand);
    f("ObjectInHandCheck", ObjectInHandCheck);
    f("playerNear", playerNear);
    f("PickButton", PickButton);
    f("DropButton", DropButton);
    f("ActionButton", ActionButton);
    f("ObjectName", ObjectName);
    f("RedKeyPng", RedKeyPng);
    f("OrignalKeyPng", OrignalKeyPng);
    f("WaterCanPng", WaterCanPng);
    f("MeatPng", MeatPng);
    f("PickUpSound", PickUpSound);
    f("PickObjectLocation", PickObjectLocation);
    f("ObjectDropPosition", ObjectDropPosition);
    f("SoundSpider", SoundSpider);
    f("SkeletonSound", SkeletonSound);
    f("DoorOpenSound", DoorOpenSound);
    f("meatPlaced", meatPlaced);
    f("doors1", doors1);
    f("doors2", doors2);
    f("doors3", doors3);
    f("doors4", doors4);
    f("doors5", doors5);
    f("doors6", doors6);
    f("heaterLights", heaterLights);
    f("HeaterOn", HeaterOn);
    f("ButtonSound", ButtonSound);
    f("heaterLights4", heaterLights4);
    f("cageDoor4", cageDoor4);
    f("dog4", dog4);
    f("DogClone", DogClone);
    f("cover", cover);
    f("letterClone", letterClone);
    f("ScreamSound", ScreamSound);
    f("sinkBloodParticle", sinkBloodParticle);
    f("purifyBody", purifyBody);
    f("purifiedBody", purifiedBody);
    f("purifiedBody71", purifiedBody71);
    f("buryBody", buryBody);
    f("CompletePanel", CompletePanel);
    f("DummyDoor1", DummyDoor1);
    f("DummyDoor2", DummyDoor2);
    f("DummyDoor3", DummyDoor3);
    f("AnimatedDoor1", AnimatedDoor1);
    f("AnimatedDoor2", AnimatedDoor2);
    f("AnimatedDoor3", AnimatedDoor3);
    f("FirstHouseOut", FirstHouseOut);
    f("BloodParticless", BloodParticless);
    f("DoorCloseSound", DoorCloseSound);
    f("AfterDoorCloseSound", AfterDoorCloseSound);
    f("WalkingSound", WalkingSound);
    f("extraDogPoint", extraDogPoint);
    f("letterFullPannel", letterFullPannel);
    f("meat4", meat4);
    f("boneKey", boneKey);
    f("purifyBar", purifyBar);
    // Reading fills only the raw Hand pointer; without this, handRef_ would not match it and a
    // restored held object could not be dropped.
    if (f.reading()) SetHand(Hand);
}
