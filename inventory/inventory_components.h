#pragma once
#include "engine/core/registry.h"

// Registers the inventory's component types for scene files.
void RegisterInventoryComponents(engine::ComponentRegistry& registry);
