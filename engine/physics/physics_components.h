#pragma once
#include "engine/core/registry.h"

namespace engine {

// Every component type of the physics layer, for scene files.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
