/*
 * Hands the interaction component types to the registry, one call per type, passing only the type
 * and no instance.
 */
#include "interaction/interaction_components.h"

#include "interaction/ambient_props.h"
#include "interaction/ambient_sounds.h"
#include "interaction/companion_movement.h"
#include "interaction/creak.h"
#include "interaction/door_controller.h"
#include "interaction/follow_dog_text.h"
#include "interaction/interact.h"
#include "interaction/object_trigger.h"
#include "interaction/open_close_controller.h"
#include "interaction/openable_controller.h"

// Nothing is discovered automatically: a new component has to have its header included above and
// its own line here. Leaving the line out still compiles, so the gap would only show when the type
// is looked up in the registry.
void RegisterInteractionComponents(engine::ComponentRegistry& registry) {
    registry.Register<Interact>();
    registry.Register<DoorController>();
    registry.Register<OpenableController>();
    registry.Register<OpenCloseController>();
    registry.Register<breathing>();
    registry.Register<swingsoundOff>();
    registry.Register<SpiderSound>();
    registry.Register<WolfSound>();
    registry.Register<gateoff>();
    registry.Register<stoper>();
    registry.Register<cagedetection>();
    registry.Register<BloodParticleStrats>();
    registry.Register<CompanionMovement>();
    registry.Register<ObjectTrigger>();
    registry.Register<FollowDogText>();
    registry.Register<Creak>();
}
