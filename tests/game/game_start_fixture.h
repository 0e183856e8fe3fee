#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "game/game_controller.h"
#include "tests/support/engine_fixture.h"

namespace game_tests {

// A gameplay scene in miniature: three characters with control groups, a
// follow-text label, the sound parent and `levels` level roots, each level
// with three objectives and a limit of 1:10.
nlohmann::json SmallGameplayScene(int levels = 2);
// The GameController component's fields within such a scene.
nlohmann::json& ControllerFields(nlohmann::json& scene);

// An engine test that also starts from a fresh process's game state and a
// new progress record.
class GameStartTest : public testing_support::EngineTest {
protected:
    // Opens the scene and runs the frame in which the controller starts.
    GameController* Start(const nlohmann::json& scene);
    bool Active(const std::string& path) { return Object(path) && Object(path)->activeSelf(); }
    std::string FollowLabel();
};

}  // namespace game_tests
