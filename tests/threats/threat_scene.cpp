/*
 * Builds a gameplay scene for the threats as JSON and drives it for tests. Component and Node make
 * the basic shapes, the builders after them compose the canvas, controller, floor and threats, and
 * ThreatScene joins these into one list of root objects. The parts find each other by absolute
 * path strings such as "/Canvas/HouseTime", so renaming a node means changing every path that
 * names it. Start writes the save record and then calls Restart, which opens the scene; calling
 * Restart alone keeps whatever the last run saved.
 */
#include "tests/threats/threat_scene.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/game_manager.h"
#include "interaction/interact.h"
#include "persistence/save_load.h"

namespace threat_test {

namespace {
// Feeds the level nodes, the Levels list and PlayableLevels alike, so the three agree.
constexpr int kLevels = 8;

json Component(const std::string& type, json fields = json::object()) { return {{"type", type}, {"fields", fields}}; }

json Node(const std::string& name, json components = json::array(), json children = json::array(), bool active = true,
          glm::vec3 position = {0, 0, 0}) {
    return {{"name", name},
            {"active", active},
            {"position", {position.x, position.y, position.z}},
            {"components", components},
            {"children", children}};
}

// Anchors and pivot are left out, so they keep the component's defaults.
json Rect(glm::vec2 at, glm::vec2 size) {
    return Component("RectTransform", {{"anchoredPosition", {at.x, at.y}}, {"sizeDelta", {size.x, size.y}}});
}

json Label(const std::string& name, glm::vec2 at) {
    return Node(name, json::array({Rect(at, {400, 50}), Component("Text")}));
}

// The click is bound by path, component name and operation name. These are plain strings looked up
// at run time, so a misspelt one still compiles.
json Button(const std::string& name, glm::vec2 at, const std::string& operation) {
    json binding = {{"target", "/HouseTimers"}, {"component", "HouseTimers"}, {"operation", operation}};
    return Node(name, json::array({Rect(at, {300, 100}), Component("Image"),
                                   Component("Button", {{"onClick", json::array({binding})}})}));
}

json Interface() {
    // The panel starts hidden. Its buttons are 300 wide and 400 apart, which leaves a gap of 100
    // between them.
    json panel = Node("BeforeLevelFailed", json::array({Rect({0, 0}, {1920, 1080}), Component("Image")}),
                      json::array({Button("ExtraTime", {-200, -200}, "RewardExtraTime"),
                                   Button("GiveUp", {200, -200}, "DontRewardExtraTime")}),
                      false);
    // The blood covers the same area as the panel and is a later sibling, so it lies on top. With
    // raycastTarget off, taps can still reach the buttons below it.
    json blood =
        Node("Blood", json::array({Rect({0, 0}, {1920, 1080}), Component("Image", {{"raycastTarget", false}})}),
             json::array(), false);
    return Node(
        "Canvas", json::array({Component("Canvas")}),
        json::array({Label("HouseTime", {-600, 500}), Label("HouseDays", {-600, 450}), Label("GameTime", {600, 500}),
                     Label("GameDays", {600, 450}), Label("Instruction", {0, -500}), panel, blood}));
}

// Returns a list of root objects, not one object. Levels count from 1, and the path given to the
// controller must match the node made beside it: n = 3 yields "/Levels/Level3" and a child
// "Level3".
json Controller() {
    json levels = json::array(), roots = json::array();
    for (int n = 1; n <= kLevels; ++n) {
        const std::string root = "/Levels/Level" + std::to_string(n);
        roots.push_back(Node("Level" + std::to_string(n)));
        levels.push_back({{"LevelObject", root}, {"Objectives", json::array({{{"Instruction", "Get out"}}})}});
    }
    json fields = {{"Players", json::array({{{"PlayerObject", "/Player"}}})},
                   {"Levels", levels},
                   {"PlayableLevels", kLevels},
                   {"Game_Elements",
                    {{"BeforeLevelFailed", "/Canvas/BeforeLevelFailed"}, {"InstructionText", "/Canvas/Instruction"}}},
                   {"SFX_Elements", {{"LevelFailedSFX", "level_failed"}}}};
    return json::array({Node("Levels", json::array(), roots), Node("SFXController"),
                        Node("GameController", json::array({Component("GameController", fields)}))});
}

// A box 0.2 high centred at y = -0.1 puts the walkable surface at y = 0, the height of the spawn
// points. It reaches 20 to each side, well past the points at 8.
json Ground() {
    return Node("Floor",
                json::array({Component("BoxCollider", {{"size", {40, 0.2, 40}}}),
                             Component("NavMeshSource", {{"mode", "Walkable"}})}),
                json::array(), true, {0, -0.1f, 0});
}

// A running and a standing clip that turn the enemy's body.
json Clips() {
    // The clips differ only in name and turn, 20 against 5, so the rotation of "Body" tells which
    // one is playing. That part name must match the child made in Template.
    auto clip = [](const char* name, float turn) {
        return json{{"name", name},
                    {"duration", 0.5},
                    {"loop", true},
                    {"poses", json::array({{{"part", "Body"}, {"rotation", {turn, 0, 0}}}})}};
    };
    return {{"clips", json::array({clip("Run", 20), clip("Idle", 5)})}, {"clip", "Run"}};
}

// Inactive, so the template itself takes no part in the scene; only its copies do.
json Template(const std::string& name, const std::string& type) {
    return Node(name,
                json::array({Component(type), Component("NavMeshAgent", {{"speed", 4.5}, {"stoppingDistance", 1.6}}),
                             Component("Animation", Clips())}),
                json::array({Node("Body")}), false);
}

json Threats(const House& setup) {
    json points = json::array(), paths = json::array();
    int i = 0;
    for (glm::vec3 at : {glm::vec3(-8, 0, -8), glm::vec3(8, 0, -8), glm::vec3(-8, 0, 8), glm::vec3(8, 0, 8)}) {
        points.push_back(Node("Point" + std::to_string(i), json::array(), json::array(), true, at));
        // The increment comes after the node above was named, so node and path share one index:
        // "Point0" goes with "/Spawns/Point0".
        paths.push_back("/Spawns/Point" + std::to_string(i++));
    }
    // Without spawnPoints only the list is empty; the point nodes still stand in the scene.
    json spawner = {{"EnemyPositions", setup.spawnPoints ? paths : json::array()},
                    {"hurtSounds", setup.hurtSounds},
                    {"bugPrefab", "/Templates/Bug"},
                    {"evilPrefab", "/Templates/Evil"},
                    {"water", "/Water"},
                    {"bugsCount", setup.bugsCount},
                    {"evilCount", setup.evilCount},
                    {"bloodSpaltter", "/Canvas/Blood"}};
    json objects = json::array(
        {Node("Spawns", json::array(), points),
         Node("Templates", json::array(), json::array({Template("Bug", "EnemyBug"), Template("Evil", "EnemyEvil")})),
         Node("Water", json::array(), json::array(), false),
         Node("HouseTimers", json::array({Component("HouseTimers", {{"timerText", "/Canvas/HouseTime"},
                                                                    {"DaysText", "/Canvas/HouseDays"}})})),
         Node("SpawnDeath", json::array({Component("SpawnDeath", spawner)}))});
    if (setup.gameTimer)
        objects.push_back(Node(
            "GameTimer",
            json::array({Component("Timer", {{"timerText", "/Canvas/GameTime"}, {"DaysText", "/Canvas/GameDays"}})})));
    return objects;
}

// Starts from a fresh record, so whatever the setup leaves unset keeps the record's defaults.
void WriteSave(const House& setup) {
    SaveData record;
    record.Level = setup.level;
    record.Modes = setup.mode;
    // Level 1 is stored at index 0 and level 7 at index 6. For a level outside that range
    // houseTime is not used.
    if (setup.houseTime && setup.level >= 1 && setup.level <= 7)
        record.HouseTime[size_t(setup.level - 1)] = *setup.houseTime;
    if (setup.gameTime) record.GameTime = *setup.gameTime;
    // SaveProgress takes no record, so the new one has to be installed before the call.
    SaveData::SetInstance(record);
    SaveLoad::SaveProgress();
}
}  // namespace

// Controller and Threats return lists, so their items are appended one at a time; pushing a list
// whole would nest it inside the objects.
json ThreatScene(const House& setup) {
    json objects = json::array({Interface(), Ground()});
    for (auto& o : Controller()) objects.push_back(o);
    objects.push_back(Node("Player", json::array({Component("AudioSource", {{"playOnAwake", false}})})));
    for (auto& o : Threats(setup)) objects.push_back(o);
    return {{"objects", objects}};
}

ThreatTest::~ThreatTest() {
    // The base class would destroy the engine only after this body has run, so it is dropped here
    // first. Otherwise the counts below would still include the subscribers of the open scene.
    engine.reset();
    // Every component has left the class-wide events with its scene.
    EXPECT_EQ(HouseTimers::onTimeOver.subscriberCount(), 0u);
    EXPECT_EQ(HouseTimers::OnAfterRewardTime.subscriberCount(), 0u);
    EXPECT_EQ(SpawnDeath::onEnemiesFinished.subscriberCount(), 0u);
}

void ThreatTest::Start(const House& setup) {
    WriteSave(setup);
    Restart(setup);
}

void ThreatTest::Restart(const House& setup) {
    // The manager is a singleton that outlives the scene, so a flag set by an earlier scene would
    // carry over.
    GameManager::Instance().Initialized = false;
    OpenJson(ThreatScene(setup), "GamePlay");
    // Added before the first frame runs, so that frame already sees it.
    Object("/Player")->AddComponent<Interact>();
    Frames(1);
}

// Leaves out the template, whose name has no "(Clone)" ending, and copies already marked for
// destruction that the scene still lists.
int ThreatTest::Clones(const std::string& name) {
    int n = 0;
    for (auto* object : scene().AllObjects()) n += object->name == name + "(Clone)" && !object->destroyPending();
    return n;
}

int ThreatTest::Played(const std::string& clip) {
    // A cast to a reference throws std::bad_cast if the engine runs on another backend.
    auto& backend = dynamic_cast<engine::NullAudioBackend&>(engine->GetSystem<engine::AudioSystem>().backend());
    return backend.StartCount(clip);
}

// Gives up after 72000 frames without failing, so the caller has to check the clock itself. The
// seconds are rounded down, so the loop can end with a fraction of a second left.
void ThreatTest::RunOut() {
    const HouseTimers& t = timers();
    for (int i = 0; i < 60 * 60 * 20 && (t.hour > 0 || t.minutes > 0 || t.seconds > 0); ++i) Frames(1);
}

}  // namespace threat_test
