#pragma once

namespace engine {
class ComponentRegistry;
}

// Every component type of the gameplay subsystem.
void RegisterGameComponents(engine::ComponentRegistry& registry);
