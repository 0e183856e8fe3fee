#pragma once

namespace engine {
class ComponentRegistry;
}

// Every component type of the threats subsystem.
void RegisterThreatsComponents(engine::ComponentRegistry& registry);
