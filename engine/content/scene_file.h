#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace engine {

// Scene names are plain: letters, digits and underscores. A name never
// becomes a path by itself.
bool IsPlainSceneName(std::string_view name);

// Builds a scene from its file's JSON. Bad data (an unknown component type or
// field, a value of the wrong kind, a reference to a missing object) gives one
// error line naming the scene, the object path and the field; the rest loads.
std::unique_ptr<Scene> BuildScene(const nlohmann::json& file, std::string name, const ComponentRegistry& registry);

// A scene file's JSON, or nothing after an error line naming the scene: the
// file is not JSON, or is larger or nested deeper than any scene may be.
std::optional<nlohmann::json> ParseSceneFile(std::string_view bytes, std::string_view name);

// The active scene's objects and every reflected field at its current value.
nlohmann::json DumpScene(const Scene& scene);
// The active scene's dump, with the objects kept across scenes under
// "persistentObjects" in the same shape as "objects".
nlohmann::json DumpOpenScenes(Engine& engine);

// Scenes read from <content>/scenes/<Name>.json.
class FileSceneSource : public SceneSource {
public:
    FileSceneSource(std::filesystem::path contentDir, const ComponentRegistry& registry)
        : contentDir_(std::move(contentDir)), registry_(registry) {}
    std::unique_ptr<Scene> Load(std::string_view name) override;
    bool Exists(std::string_view name) const override;
    std::filesystem::path PathOf(std::string_view name) const;

private:
    std::filesystem::path contentDir_;
    const ComponentRegistry& registry_;
};

}  // namespace engine
