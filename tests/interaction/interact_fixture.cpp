/*
 * Builds the scene for the interaction tests as JSON and gives them helpers to place targets, tap
 * buttons and read the results. Small functions compose nodes and components into a HUD, sounds
 * and a player, and Open joins them, loads the layout and adds a far wall. Targets are then
 * created in the room along the camera's axis, where their distance decides which one is struck.
 * Taps go through the input system at a button's laid-out position, so they depend on the button
 * being shown, which takes a frame after a target appears.
 */
#include "tests/interaction/interact_fixture.h"

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/game_controller.h"
#include "game/game_manager.h"
#include "persistence/save_data.h"

namespace interact_test {

using nlohmann::json;

namespace {
// Lists with a single entry are passed as json::array, because a brace list holding one json value
// can be taken as that value instead of an array.
json Node(const std::string& name, json components = json::array(), json children = json::array(), bool active = true) {
    return {{"name", name}, {"active", active}, {"components", components}, {"children", children}};
}
json Component(const std::string& type, json fields = json::object()) { return {{"type", type}, {"fields", fields}}; }

// The HUD places its elements at least 300 apart along x, more than the width of 200, so a tap on
// one button can't land on its neighbour. The icons share one spot.
json Rect(float x, float y) {
    return Component("RectTransform", {{"anchoredPosition", {x, y}}, {"sizeDelta", {200, 100}}});
}

// Buttons start hidden, so one that is shown was switched on by the running code. Without an
// operation the click list is empty, and listeners have to be added at run time.
json HudButton(const std::string& name, float x, const std::string& operation = "") {
    json clicks = json::array();
    if (!operation.empty())
        clicks.push_back({{"target", "/Player"}, {"component", "Interact"}, {"operation", operation}});
    return Node(name, {Rect(x, -300), Component("Image"), Component("Button", {{"onClick", clicks}})}, json::array(),
                false);
}

json Hud() {
    json icons = json::array();
    for (const char* icon : {"RedKeyPng", "OrignalKeyPng", "WaterCanPng", "MeatPng"})
        icons.push_back(Node(icon, {Rect(600, -300), Component("Image")}, json::array(), false));
    json children = {HudButton("PickButton", -600, "PickObjectFunction"),
                     HudButton("DropButton", -300, "DropObjectFunction"), HudButton("ActionButton", 300),
                     Node("ObjectName", json::array({Component("Text")}))};
    children.insert(children.end(), icons.begin(), icons.end());
    // Anchors from corner to corner with no extra size stretch the Hud over the whole canvas, so
    // the button offsets are measured against the full screen.
    json fill = Component("RectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}});
    return Node("Canvas", json::array({Component("Canvas")}),
                json::array({Node("Hud", json::array({fill}), children)}));
}

// Maps Interact fields to object paths. The paths must match the node names used in Hud and Open,
// so a rename has to be made in both places.
json Wiring() {
    return {{"cam", "/Player/Camera"},
            {"PickButton", "/Canvas/Hud/PickButton"},
            {"DropButton", "/Canvas/Hud/DropButton"},
            {"ActionButton", "/Canvas/Hud/ActionButton"},
            {"ObjectName", "/Canvas/Hud/ObjectName"},
            {"RedKeyPng", "/Canvas/Hud/RedKeyPng"},
            {"OrignalKeyPng", "/Canvas/Hud/OrignalKeyPng"},
            {"WaterCanPng", "/Canvas/Hud/WaterCanPng"},
            {"MeatPng", "/Canvas/Hud/MeatPng"},
            {"PickUpSound", "/Sounds/PickUp"},
            {"PickObjectLocation", "/Player/Holder"},
            {"ObjectDropPosition", "/Player/DropPoint"},
            {"SoundSpider", "/Sounds/SoundSpider"},
            {"SkeletonSound", "/Sounds/SkeletonSound"},
            {"DoorOpenSound", "/Sounds/DoorOpenSound"}};
}
}  // namespace

// The time scale is shared by the whole process and opening a lock sets it to 0; left that way,
// the next test would start paused.
void InteractTest::TearDown() { engine::Time::SetTimeScale(1.0f); }

void InteractTest::Open(const json& extraFields, bool wired) {
    json fields = wired ? Wiring() : json::object();
    // Extra fields win over the wiring when both name the same field. With wired off they are the
    // only ones set.
    fields.update(extraFields);
    json sounds = json::array({Node("PickUp", json::array({Component("AudioSource", {{"playOnAwake", false}})}))});
    for (const char* sound : {"SoundSpider", "SkeletonSound", "DoorOpenSound"})
        sounds.push_back(Node(sound, json::array(), json::array(), false));
    json player = Node("Player", json::array({Component("Interact", fields)}),
                       {Node("Camera", json::array({Component("Camera")})), Node("Holder"), Node("DropPoint")});
    player["tag"] = "Player";
    // Index 2 is DropPoint, so the order of the player's children above matters. It lies 1.5
    // ahead, on the line of sight.
    player["children"][2]["position"] = {0, 0, 1.5};
    json layout = {
        {"objects",
         {Hud(), Node("Popup", {Component("MessageSystem"), Component("Text"), Component("Animator")}),
          // Only lends its popup: a controller that never starts a level.
          Node("GameController",
               {{{"type", "GameController"}, {"enabled", false}, {"fields", {{"messageSystem", "/Popup"}}}}}),
          Node("Inventory", json::array({Component("InventoryManager")})), Node("Sounds", json::array(), sounds),
          player, Node("Room")}}};
    OpenJson(layout);
    // The far wall: while holding, the drop button shows once the ray strikes something.
    scene().CreateObject("Wall", Room())->AddComponent<engine::BoxCollider>()->size = {200.0f, 200.0f, 0.2f};
    // Far behind the targets, which stand within a few units, so the wall is struck only when
    // nothing else is in the way.
    Object("/Room/Wall")->transform().localPosition = {0, 0, 60};
    // The controller instance is cleared last, after the load and the first frame, so that neither
    // can leave it set.
    Frames(1);
    // Objectives done here change only the count, not the level.
    GameController::instance = nullptr;
}

engine::GameObject* InteractTest::Target(const std::string& name, float z, const std::string& tag,
                                         const std::string& collider) {
    engine::GameObject* object = scene().CreateObject(name, Room());
    object->tag = tag;
    object->transform().localPosition = {0, 0, z};
    engine::GameObject* struck = object;
    if (!collider.empty()) {
        // The rigidbody goes on the parent, which ties the child's collider to that body. Gravity
        // is off, or the target would fall out of the ray as frames pass.
        object->AddComponent<engine::Rigidbody>()->useGravity = false;
        struck = scene().CreateObject(collider, object);
    }
    // At 0.2 thick, targets half a unit apart don't overlap. The caller gets the named object
    // back, not the child that is struck.
    struck->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 0.2f};
    return object;
}

engine::GameObject* InteractTest::Pickable(const std::string& name, float z) {
    engine::GameObject* object = Target(name, z, "Pickable");
    // Target adds no rigidbody when no collider name is given, so this is the object's only one.
    object->AddComponent<engine::Rigidbody>()->useGravity = false;
    return object;
}

DoorController* InteractTest::Door(float z, DoorStates state, std::vector<int> levels) {
    engine::GameObject* door = scene().CreateObject("HouseDoor", Room());
    door->tag = "Door";
    door->transform().localPosition = {0, 0, z};
    door->AddComponent<engine::Animator>();
    auto* controller = door->AddComponent<DoorController>();
    // State and levels are set before any frame runs with the door in the scene.
    controller->state = state;
    controller->canOpenOnLevels = std::move(levels);
    // Only the side at x 0 is in front of the player; the other, 5 away, comes into view when the
    // door is moved by -5.
    for (auto [side, x] : {std::pair{"RightCollider", 0.0f}, std::pair{"LeftCollider", 5.0f}}) {
        engine::GameObject* collider = scene().CreateObject(side, door);
        collider->transform().localPosition = {x, 0, 0};
        collider->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 0.2f};
    }
    return controller;
}

engine::GameObject* InteractTest::Hold(const std::string& name) {
    engine::GameObject* object = Pickable(name, 1.0f);
    // The pick button appears only once the object has been aimed at, so the tap needs this frame.
    // Anything closer than 1 would be aimed at instead.
    Frames(1);
    Tap("/Canvas/Hud/PickButton");
    return object;
}

void InteractTest::Tap(const std::string& path) {
    // The position comes from the current layout and screen size, so tests needn't know pixel
    // coordinates; the tap goes to the centre. An object without a rectangle fails the test before
    // it is used.
    auto rect = engine::LayoutRect(*Object(path), engine->GetSystem<engine::EventSystem>().screenSize);
    ASSERT_TRUE(rect) << path;
    glm::vec2 at = (rect->min + rect->max) * 0.5f;
    engine::Input& input = engine->GetSystem<engine::Input>();
    // Callers check the effects with no frame in between, so the click has to take effect within
    // these two calls.
    input.PressPointer(engine::Input::kMouseId, at);
    input.ReleasePointer(engine::Input::kMouseId, at);
}

size_t InteractTest::Listeners() {
    // The layout gives this button no listeners, so those counted here were added at run time.
    return Object("/Canvas/Hud/ActionButton")->GetComponent<engine::Button>()->onClick.listenerCount();
}

int InteractTest::MessagesSent() {
    // Counts the triggers fired by the popup's animator since the scene opened; compare two
    // readings to count the messages of one step.
    return int(Object("/Popup")->GetComponent<engine::Animator>()->firedTriggers().size());
}

std::string InteractTest::LastMessage() { return Object("/Popup")->GetComponent<engine::Text>()->text; }

void InteractTest::LookAtSky(bool up) {
    Object("/Player/Camera")->transform().SetEulerAngles({up ? -90.0f : 0.0f, 0.0f, 0.0f});
}

void InteractTest::SetLevel(int level, int remaining) {
    // Writes the manager's values directly, without starting a level.
    GameManager::Instance().CurrentLevel = level;
    GameManager::Instance().Objectives = remaining;
}

}  // namespace interact_test
