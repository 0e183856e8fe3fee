#pragma once

namespace engine {

class ComponentRegistry;

// Animator, Animation, ParticleSystem and WaypointFollower.
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
