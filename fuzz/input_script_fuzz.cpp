// An input script: any bytes are either refused with a reason
// or load, and a loaded script plays over a walkable scene without harm.
#include <nlohmann/json.hpp>

#include "engine/automation/input_script.h"
#include "engine/content/scene_file.h"
#include "engine/core/engine.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/walk_scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshDataDir();
    engine::Engine& game = fuzz::GameEngine();
    static const nlohmann::json walkScene = testing_support::WalkScene();

    auto& script = game.GetSystem<engine::InputScript>();
    if (!script.LoadText(fuzz::Text(data, size)).empty()) return 0;
    game.OpenScene(engine::BuildScene(walkScene, "Walk", game.registry()));
    for (int frame = 0; frame < 30 && !script.finished(); ++frame) game.RunFrames(1);
    script.Load(nlohmann::json::array());
    return 0;
}
