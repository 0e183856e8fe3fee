/*
 * Declares the one call that registers the front end's components.
 */
#pragma once
#include "engine/core/registry.h"

void RegisterFrontendComponents(engine::ComponentRegistry& registry);
