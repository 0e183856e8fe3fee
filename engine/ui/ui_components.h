/*
 * Declares the single call that enters the UI component types in a registry.
 */
#pragma once
#include "engine/core/registry.h"

namespace engine {
void RegisterUiComponents(ComponentRegistry& registry);
}
