#pragma once
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace app {

// Registers every component type that scene files may name.
void RegisterAllComponents(engine::ComponentRegistry& registry);

// The scenes of the game in build order.
std::vector<std::string> BuildList();

}  // namespace app
