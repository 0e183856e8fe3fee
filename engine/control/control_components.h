#pragma once
#include "engine/core/registry.h"

namespace engine {

// Every component type of the control layer, for scene files.
void RegisterControlComponents(ComponentRegistry& registry);

}  // namespace engine
