#pragma once
#include "engine/core/registry.h"

// Registers the doors, openables, ambient volumes and the companion for scene files.
void RegisterInteractionComponents(engine::ComponentRegistry& registry);
