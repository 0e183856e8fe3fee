#pragma once
#include "engine/core/registry.h"

namespace engine {

// NavMeshSource and NavMeshAgent, by the names scene files use.
void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace engine
