/*
 * Hands the registry the Animator, Animation and WaypointFollower component types, one Register
 * call each, and keeps no state of its own.
 */
#include "engine/animation/animation_components.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/waypoint_follower.h"
#include "engine/core/registry.h"

namespace engine {

void RegisterAnimationComponents(ComponentRegistry& registry) {
    registry.Register<Animator>();
    registry.Register<Animation>();
    registry.Register<WaypointFollower>();
}

}  // namespace engine
