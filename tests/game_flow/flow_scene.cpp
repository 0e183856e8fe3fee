/*
 * Builds a small gameplay scene as JSON from a SceneSetup, loads it and lets tests look at the
 * result. FlowScene joins four roots: the levels, the interface, the sounds and the controller,
 * whose fields point at objects in the other three by path. Those paths must match the names the
 * other builders give, so a rename has to be made on both sides. Start fills in the progress
 * record before it opens the scene, then runs one frame so that a test finds the scene under way.
 */
#include "tests/game_flow/flow_scene.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/time.h"

namespace flow_test {

// Children nest inside their parent, so an object's path is the chain of names from its root:
// Clock inside Timer inside UI is /UI/Timer/Clock.
json Node(const std::string& name, json components, json children, bool active) {
    return {{"name", name}, {"active", active}, {"components", components}, {"children", children}};
}

namespace {

json Component(const std::string& type, json fields = json::object()) { return {{"type", type}, {"fields", fields}}; }
json Label() { return json::array({Component("Text")}); }
// Starts inactive, so Shown is false for a panel until something in the game opens it.
json Panel(const std::string& name) { return Node(name, json::array(), json::array(), false); }

// The number counts from 1 and goes into the paths, so it must be the one LevelRoot gets for the
// same level. Objective 2 of level 1 pairs /Levels/Level1/Finish2 with the text "Level 1 step 2".
json LevelRecord(const LevelSetup& level, int number) {
    const std::string root = "/Levels/Level" + std::to_string(number);
    json objectives = json::array();
    for (int i = 1; i <= level.objectives; ++i)
        objectives.push_back({{"FinishPoint", root + "/Finish" + std::to_string(i)},
                              {"Instruction", "Level " + std::to_string(number) + " step " + std::to_string(i)}});
    json bands = json::array();
    // Bands keep the order of the setup, which matters because the last matching band sets the
    // reward.
    for (const Band& b : level.bands)
        bands.push_back({{"MinTime", b.min},
                         {"MaxTime", b.max},
                         {"RewardInfo", json::array({{{"RewardType", "Coins"}, {"RewardAmount", b.amount}}})}});
    return {{"LevelObject", root},
            {"MainLevelInstruction", "Escape house " + std::to_string(number)},
            {"inititalInstruction", "Follow the dog"},
            {"Objectives", objectives},
            {"isTimeBased", level.timed},
            {"Minutes", level.minutes},
            {"Seconds", level.seconds},
            {"GiveReward", level.giveReward},
            {"RewardLevels", bands}};
}

// The finish points start hidden but the level itself starts active. A test that finds a later
// level hidden therefore shows that the game closed it.
json LevelRoot(const LevelSetup& level, int number) {
    json finishes = json::array();
    for (int i = 1; i <= level.objectives; ++i) finishes.push_back(Panel("Finish" + std::to_string(i)));
    return Node("Level" + std::to_string(number), json::array(), finishes);
}

// Names and nesting here are the targets of the paths in Controller. Popup carries its message
// system, text and animator on one object, so tests can read both its words and its fired triggers
// from the same path.
json Interface() {
    return Node(
        "UI", json::array(),
        json::array({Node("Instruction", Label()), Node("Follow", Label()),
                     Node("Timer", json::array(), json::array({Node("Clock", Label())}), false), Panel("LevelComplete"),
                     Panel("BeforeLevelFailed"), Panel("FinalComplete"), Panel("LevelFailed"), Panel("Reason"),
                     Node("ReasonIcon", json::array({Component("Image")})), Node("ReasonText", Label()),
                     Panel("GameExit"), Panel("PauseMenu"), Panel("HelpScreen"), Panel("LoadingScreen"),
                     Panel("HouseComplete"), Panel("LoadingPanel"),
                     Node("Popup", json::array({Component("MessageSystem"), Component("Text"), Component("Animator")})),
                     Node("HintButton"),
                     Node("Hint", json::array({Component("Animator")}),
                          json::array({Node("Title", Label()),
                                       Node("Body", json::array(), json::array({Node("Line", Label())}))}),
                          false)}));
}

// The music nodes hold no audio component; tests tell whether music plays by whether these objects
// are active.
json Sounds() {
    return Node("SFXController", json::array(), json::array({Node("Music1"), Node("Music2"), Panel("CountDown")}));
}

json Controller(const SceneSetup& setup) {
    json levels = json::array();
    for (size_t i = 0; i < setup.levels.size(); ++i) levels.push_back(LevelRecord(setup.levels[i], int(i) + 1));
    json states = json::array();
    // Reasons are numbered from 0, unlike levels and objectives, so the default two are "Reason 0"
    // and "Reason 1". A count of 0 leaves the list empty, and any reason asked for is then
    // missing.
    for (int i = 0; i < setup.reasons; ++i)
        states.push_back({{"Icon", "icons/reason" + std::to_string(i)}, {"Reason", "Reason " + std::to_string(i)}});
    // Scene objects are given as full paths, while the two clips are bare names, the same ones a
    // test passes to Played.
    json fields = {{"Game_Elements",
                    {{"LevelComplete", "/UI/LevelComplete"},
                     {"BeforeLevelFailed", "/UI/BeforeLevelFailed"},
                     {"FinalComplete", "/UI/FinalComplete"},
                     {"LevelFailed", "/UI/LevelFailed"},
                     {"ReasonObject", "/UI/Reason"},
                     {"GameOverLogo", "/UI/ReasonIcon"},
                     {"GameOverText", "/UI/ReasonText"},
                     {"GameExit", "/UI/GameExit"},
                     {"PauseMenu", "/UI/PauseMenu"},
                     {"HelpScreen", "/UI/HelpScreen"},
                     {"LoadingScreen", "/UI/LoadingScreen"},
                     {"Timer", "/UI/Timer"},
                     {"Timer_txt", "/UI/Timer/Clock"},
                     {"InstructionText", "/UI/Instruction"}}},
                   {"SFX_Elements",
                    {{"BGMusicLoops", json::array({"/SFXController/Music1", "/SFXController/Music2"})},
                     {"LevelCompleteSFX", "level_complete"},
                     {"LevelFailedSFX", "level_failed"},
                     {"CountDown", "/SFXController/CountDown"}}},
                   {"PlayableLevels", setup.playableLevels},
                   {"Levels", levels},
                   {"ReasonBased", setup.reasonBased},
                   {"States", states},
                   {"GameLooseDelay", setup.looseDelay},
                   {"mainHintButton", "/UI/HintButton"},
                   {"mainHint", "/UI/Hint"},
                   {"HouseCompletePanel", "/UI/HouseComplete"},
                   {"LoadingPanel", "/UI/LoadingPanel"},
                   {"FollowText", "/UI/Follow"},
                   {"messageSystem", "/UI/Popup"}};
    return Node("GameController", json::array({Component("GameController", fields)}));
}

}  // namespace

// Roots and records both number their levels as index + 1, which makes the paths in the records
// meet the objects.
json FlowScene(const SceneSetup& setup) {
    json roots = json::array();
    for (size_t i = 0; i < setup.levels.size(); ++i) roots.push_back(LevelRoot(setup.levels[i], int(i) + 1));
    return {{"objects", json::array({Node("Levels", json::array(), roots), Interface(), Sounds(), Controller(setup)})}};
}

void FlowTest::Start(const SceneSetup& setup) {
    // The progress record is taken as loaded, so the test chooses the level.
    GameManager::Instance().Initialized = true;
    // Set before the scene opens, because the scene begins at the level the record holds.
    SaveData::Instance().Level = setup.startLevel;
    OpenJson(FlowScene(setup), "GamePlay");
    Frames(1);
}

// Looks at the object's own flag and not at its parents, so a child of a hidden panel can still
// count as shown. A missing object counts as not shown, which means a mistyped path also satisfies
// an EXPECT_FALSE.
bool FlowTest::Shown(const std::string& path) {
    auto* object = Object(path);
    return object && object->activeSelf();
}

int FlowTest::Played(const std::string& clip) {
    // A cast to a reference throws std::bad_cast if the engine runs another backend, so the test
    // fails there instead of reading a wrong count.
    auto& backend = dynamic_cast<engine::NullAudioBackend&>(engine->GetSystem<engine::AudioSystem>().backend());
    return backend.StartCount(clip);
}

}  // namespace flow_test
