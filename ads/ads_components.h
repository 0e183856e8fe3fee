#pragma once

namespace engine {
class ComponentRegistry;
}

// Every component type of the advertising and outreach subsystem.
void RegisterAdsComponents(engine::ComponentRegistry& registry);
