/*
 * Enters seven component types, from mesh renderers to portals, in the registry it is handed; it
 * keeps no state of its own, so the registry alone holds the result.
 */
#include "engine/render/render_components.h"

#include "engine/render/areas.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/light_flicker.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>();
    registry.Register<Light>();
    registry.Register<LightFlicker>();
    registry.Register<Camera>();
    registry.Register<ParticleSystem>();
    registry.Register<Area>();
    registry.Register<Portal>();
}

}  // namespace engine
