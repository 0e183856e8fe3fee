/*
 * Builds the miniature gameplay scene as JSON and starts it for the game tests. Scene objects and
 * controller fields are tied together by path, such as "/Level1/Finish2", so a name changed on one
 * side has to change on the other. Tests edit the fields through ControllerFields before Start
 * opens the scene, because the controller is built from the JSON at that point.
 */
#include "tests/game/game_start_fixture.h"

#include <stdexcept>

#include "engine/ui/text.h"
#include "game/cut_scen_manager.h"
#include "game/game_manager.h"
#include "persistence/save_data.h"

using nlohmann::json;

namespace game_tests {

namespace {
// Takes the one-based level number and writes only references: for n = 2 the third objective
// points to "/Level2/Finish3", an object that SmallGameplayScene has to create.
json Level(int n) {
    json objectives = json::array();
    for (int i = 1; i <= 3; ++i)
        objectives.push_back({{"FinishPoint", "/Level" + std::to_string(n) + "/Finish" + std::to_string(i)},
                              {"Instruction", "Level " + std::to_string(n) + " step " + std::to_string(i)}});
    return {{"LevelObject", "/Level" + std::to_string(n)},
            {"PrimaryPlayer", {{"PlayerIndex", 0}}},
            {"inititalInstruction", "Welcome to level " + std::to_string(n)},
            {"Objectives", objectives},
            {"Minutes", 1},
            {"Seconds", 10}};
}
}  // namespace

json SmallGameplayScene(int levels) {
    json objects = json::array();
    json players = json::array();
    // Players are added in the order of their numbers, so a PlayerIndex of 2 always means
    // "/Player2" and "/Controls2".
    for (int i = 0; i < 3; ++i) {
        std::string name = "Player" + std::to_string(i);
        objects.push_back({{"name", name}, {"tag", "Player"}});
        objects.push_back({{"name", "Controls" + std::to_string(i)}, {"components", {{{"type", "CanvasGroup"}}}}});
        players.push_back({{"PlayerObject", "/" + name}, {"PlayerControls", "/Controls" + std::to_string(i)}});
    }
    json levelRecords = json::array();
    for (int n = 1; n <= levels; ++n) {
        // The finish points have the same names in each level; only the level root in front of
        // them makes their paths unique.
        json finish = json::array();
        for (int i = 1; i <= 3; ++i) finish.push_back({{"name", "Finish" + std::to_string(i)}});
        objects.push_back({{"name", "Level" + std::to_string(n)}, {"children", finish}});
        levelRecords.push_back(Level(n));
    }
    // Placed away from the origin so that tests can see whether the sound sources take their
    // parent's position.
    objects.push_back({{"name", "SFXController"}, {"position", {5, 0, 0}}});
    objects.push_back({{"name", "Instruction"}, {"components", {{{"type", "Text"}}}}});
    objects.push_back(
        {{"name", "FollowText"}, {"children", {{{"name", "Label"}, {"components", {{{"type", "Text"}}}}}}}});
    // The controller has to stay the object's first component, since ControllerFields looks at
    // position 0.
    objects.push_back({{"name", "GameController"},
                       {"components",
                        {{{"type", "GameController"},
                          {"fields",
                           {{"Players", players},
                            {"Levels", levelRecords},
                            {"Game_Elements", {{"InstructionText", "/Instruction"}}},
                            {"FollowText", "/FollowText"}}}}}}});
    return {{"objects", objects}};
}

json& ControllerFields(json& scene) {
    // The result refers into the caller's scene, so changes made through it are what Start will
    // load.
    for (auto& object : scene["objects"])
        if (object["name"] == "GameController") return object["components"][0]["fields"];
    // A reference cannot be null, so a scene without the controller ends in an exception.
    throw std::logic_error("the scene has no GameController");
}

GameController* GameStartTest::Start(const json& scene) {
    OpenJson(scene);
    // Opening the scene is not enough, as the controller starts in the first frame. Without a
    // controller the returned pointer can be null, which is why callers assert on it.
    Frames(1);
    return GameController::instance;
}

std::string GameStartTest::FollowLabel() { return Object("/FollowText/Label")->GetComponent<engine::Text>()->text; }

}  // namespace game_tests
