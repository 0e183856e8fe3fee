#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/render/mesh_shapes.h"

namespace engine {

// The imported models of <content>/models: the manifest names each model's
// parts, and each part's mesh file is read the first time it is asked for.
// A missing or damaged manifest, model, part or mesh file logs one error
// line and gives a plain box filling the model's bounds (a unit box standing
// on its origin when even those are unknown).
class ModelLibrary {
public:
    struct Part {
        MeshData mesh;
        Color color = Color::White();
        std::string texture;  // a picture's path within the content folder, or empty
    };

    explicit ModelLibrary(std::filesystem::path contentDir);

    const Part& Get(std::string_view model, int part);

private:
    const nlohmann::json* ModelEntry(std::string_view model);
    Part Load(std::string_view model, int part);
    void LoadManifest();

    std::filesystem::path dir_;
    std::optional<nlohmann::json> manifest_;
    std::map<std::string, Part, std::less<>> parts_;  // by "model/part"
};

}  // namespace engine
