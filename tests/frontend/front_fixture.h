#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "tests/support/engine_fixture.h"

namespace front_test {

// A fresh process around the front-end scenes; taps land where a widget is drawn.
class FrontTest : public testing_support::EngineTest {
protected:
    FrontTest() { ResetProcessState(); }

    // What a restart of the game starts from: the files in the data folder
    // and nothing else.
    void Restart();
    engine::Input& input() { return engine->GetSystem<engine::Input>(); }
    void Tap(const std::string& path);
    engine::GameObject* Lookup(const std::string& path);  // in the scene, else among the lasting objects
    glm::vec2 CentreOf(const std::string& path);
    bool Shown(const std::string& path);
    std::string Label(const std::string& path);
    std::string SceneName() { return scene().name(); }
    // A loading screen asks for an interstitial, which holds the game until
    // the player closes it: frames until it shows (at most `seconds`), then,
    // once it takes taps, a tap on its close button.
    bool CloseInterstitial(float seconds = 1.0f);
    bool InterstitialShown();
    // Frames until the scene of that name is open, at most `seconds` of game time.
    bool RunUntilScene(const std::string& name, float seconds = 10.0f);

private:
    static void ResetProcessState();
};

}  // namespace front_test
