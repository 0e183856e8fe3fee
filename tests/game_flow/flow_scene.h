#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/cut_scen_manager.h"
#include "game/game_controller.h"
#include "game/game_manager.h"
#include "persistence/save_data.h"
#include "tests/support/engine_fixture.h"

namespace flow_test {

using nlohmann::json;

struct Band {
    int min, max, amount;
};

// One authored level of the fixture scene.
struct LevelSetup {
    int objectives = 3;
    bool timed = false;
    int minutes = 2;
    int seconds = 30;
    bool giveReward = true;
    std::vector<Band> bands{{1, 33, 10}, {34, 66, 25}, {67, 84, 40}, {85, 94, 45}, {95, 100, 50}};
};

struct SceneSetup {
    std::vector<LevelSetup> levels{LevelSetup{}, LevelSetup{}};
    int startLevel = 1;
    int playableLevels = 6;
    bool reasonBased = true;
    int reasons = 2;
    float looseDelay = 3.0f;
};

json Node(const std::string& name, json components = json::array(), json children = json::array(), bool active = true);
json FlowScene(const SceneSetup& setup);

// A fresh process around a gameplay scene built from a SceneSetup.
class FlowTest : public testing_support::EngineTest {
protected:
    void Start(const SceneSetup& setup);

    GameController& controller() { return *GameController::instance; }
    GameManager& state() { return GameManager::Instance(); }
    bool Shown(const std::string& path);
    // How often a clip has been started in this test.
    int Played(const std::string& clip);
};

}  // namespace flow_test
