#pragma once

namespace engine {

class ComponentRegistry;

// AudioSource and AudioListener.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
