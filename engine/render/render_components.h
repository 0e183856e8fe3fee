#pragma once
#include "engine/core/registry.h"

namespace engine {

// MeshRenderer, Light and Camera.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
