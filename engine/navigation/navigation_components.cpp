/*
 * Makes the navigation component types known to the registry, so that it can deal with them.
 */
#include "engine/navigation/navigation_components.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_source.h"

namespace engine {

void RegisterNavigationComponents(ComponentRegistry& registry) {
    registry.Register<NavMeshSource>();
    registry.Register<NavMeshAgent>();
}

}  // namespace engine
