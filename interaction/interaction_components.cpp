#include "interaction/interaction_components.h"

#include "interaction/ambient_props.h"
#include "interaction/ambient_sounds.h"
#include "interaction/door_controller.h"
#include "interaction/interact.h"
#include "interaction/open_close_controller.h"
#include "interaction/openable_controller.h"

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
}
