#pragma once
#include "engine/core/registry.h"

// Registers the doors, openables and ambient volumes for scene files.
void RegisterInteractionComponents(engine::ComponentRegistry& registry);
