// A scene file: any bytes the loader takes build a scene that opens in the real
// engine, plays a frame and is destroyed again; and what the dump says of
// it, put back into scene-file form, builds again without an error line, so
// every field the dump writes is one the loader reads.
#include <map>
#include <nlohmann/json.hpp>

#include "engine/content/scene_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "fuzz/fuzz_support.h"

using nlohmann::json;

namespace {

// The dump lists every object flat under its path; a scene file nests them.
// Nothing when a name holds a "/" or a path repeats, so paths are no guide.
std::optional<json> AsSceneFile(const json& dump) {
    json file = {{"objects", json::array()}};
    std::map<std::string, json*> byPath;
    for (const json& object : dump["objects"]) {
        const std::string path = object["path"], name = object["name"];
        if (name.find('/') != std::string::npos || byPath.count(path)) return std::nullopt;
        json node = {{"name", name},
                     {"tag", object["tag"]},
                     {"active", object["activeSelf"]},
                     {"components", object["components"]},
                     {"children", json::array()}};
        const std::string parent = path.substr(0, path.rfind('/'));
        json& siblings = parent.empty() ? file["objects"] : (*byPath.at(parent))["children"];
        siblings.push_back(std::move(node));
        byPath[path] = &siblings.back();
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshDataDir();  // quiets the log
    auto file = engine::ParseSceneFile(fuzz::Text(data, size), "Fuzz");
    if (!file) return 0;
    engine::Engine& game = fuzz::GameEngine();

    game.OpenScene(engine::BuildScene(*file, "Fuzz", game.registry()));
    game.RunFrames(1);
    const auto dumped = AsSceneFile(engine::DumpScene(game.activeScene()));
    game.OpenScene(std::make_unique<engine::Scene>("Empty"));
    if (!dumped) return 0;

    engine::LogCapture log;
    engine::BuildScene(*dumped, "Fuzz", game.registry());
    std::string errors;
    for (auto& line : log.entries())
        if (line.level == engine::LogLevel::Error) errors += "\n  " + line.text;
    fuzz::Require(errors.empty(), "a dumped scene builds again cleanly:" + errors);
    return 0;
}
