/*
 * Looks a part up by model name, then part number, and on a miss builds its mesh, levels and
 * texture from the library's data.
 */
#include "engine/render/gl/gpu_models.h"

#include "engine/render/mesh_renderer.h"

namespace engine {

const GpuModels::Part& GpuModels::Get(const MeshRenderer& renderer, GLuint instanceBuffer, TextureCache& textures) {
    auto model = models_.find(renderer.model);
    if (model == models_.end()) model = models_.emplace(renderer.model, std::map<int, Part>()).first;
    auto it = model->second.find(renderer.part);
    if (it != model->second.end()) return it->second;
    const ModelLibrary::Part& data = library_.Get(renderer.model, renderer.part);
    Part part{BuildLeveledMesh(data.mesh, instanceBuffer, renderer.model, kLevelsAbove), data.color,
              textures.GetSprite(data.texture).id};
    // A std::map never moves its entries, so references returned earlier stay good as parts are
    // added.
    return model->second.emplace(renderer.part, std::move(part)).first->second;
}

}  // namespace engine
