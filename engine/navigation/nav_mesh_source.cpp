#include "engine/navigation/nav_mesh_source.h"

#include "engine/core/engine.h"
#include "engine/navigation/navigation_world.h"

namespace engine {

void NavMeshSource::OnEnable() { Engine::current().GetSystem<NavigationWorld>().AddSource(*this); }

void NavMeshSource::OnDisable() {
    if (auto* world = Engine::exists() ? Engine::current().FindSystem<NavigationWorld>() : nullptr)
        world->RemoveSource(*this);
}

NavBox NavMeshSource::worldBox() const {
    return NavBox::FromLocal(transform().localToWorldMatrix(), center, size);
}

void NavMeshSource::AddTo(NavGeometry& geometry) const {
    if (mode == NavMeshSourceMode::Blocking) geometry.AddBlockingBox(worldBox());
    else geometry.AddWalkableBox(worldBox());
}

}  // namespace engine
