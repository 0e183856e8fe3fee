#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/gl/gpu_mesh.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/render/model_library.h"

namespace engine {

class MeshRenderer;

// The model parts renderers name, each uploaded once with its picture.
class GpuModels {
public:
    struct Part {
        LeveledMesh mesh;
        Color color;
        GLuint texture = 0;
    };
    // Parts of more triangles than this get levels of detail: the furniture
    // a room holds is far more triangles than its walls, most of it in parts
    // of a few hundred.
    static constexpr int kLevelsAbove = 100;

    explicit GpuModels(std::filesystem::path contentDir) : library_(std::move(contentDir)) {}

    const Part& Get(const MeshRenderer& renderer, GLuint instanceBuffer, TextureCache& textures);

private:
    ModelLibrary library_;
    std::map<std::string, std::map<int, Part>, std::less<>> models_;  // by model, then part
};

}  // namespace engine
