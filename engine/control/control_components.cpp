/*
 * Hands the control layer's one component type, FirstPersonController, to the registry.
 */
#include "engine/control/control_components.h"

#include "engine/control/first_person_controller.h"

namespace engine {

void RegisterControlComponents(ComponentRegistry& registry) { registry.Register<FirstPersonController>(); }

}  // namespace engine
