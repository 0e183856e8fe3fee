/*
 * Offers an object's solid colliders to the navigation mesh. Enabling registers the source with
 * NavigationWorld and disabling takes it out again; the world then calls bounds to learn which
 * area changed and AddTo to fetch the geometry. Both look the colliders up afresh, so they see the
 * object as it stands at that call.
 */
#include "engine/navigation/nav_mesh_source.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {

// Triggers are not in anyone's way, and characters walk about.
std::vector<const Collider*> SolidColliders(const GameObject& object) {
    std::vector<const Collider*> solid;
    for (const Collider* c : object.GetComponents<Collider>())
        if (c->enabled() && !c->isTrigger && !c->isCharacter()) solid.push_back(c);
    return solid;
}

NavBox WorldBox(const Collider& c) {
    Bounds box = c.shape().LocalBounds();
    return NavBox::FromLocal(c.transform().localToWorldMatrix(), box.center(), box.size());
}

void AddMesh(const Collider& c, const ColliderShape& s, NavGeometry& geometry) {
    if (!s.vertices || !s.triangles) return;
    glm::mat4 m = c.transform().localToWorldMatrix();
    std::vector<glm::vec3> world;
    world.reserve(s.vertices->size());
    // A w of 1 lets the matrix's translation apply, so the points land in world space.
    for (const glm::vec3& v : *s.vertices) world.emplace_back(m * glm::vec4(v, 1.0f));
    geometry.AddTriangles(world, *s.triangles);
}

}  // namespace

void NavMeshSource::OnEnable() {
    // Only a warning: the source still registers, with empty bounds, which the world answers with
    // a full rebuild.
    if (SolidColliders(gameObject()).empty())
        Log::Warning("NavMeshSource on \"" + gameObject().path() +
                     "\" has no solid collider; it adds nothing to the navigation mesh");
    Engine::current().GetSystem<NavigationWorld>().AddSource(*this);
}

void NavMeshSource::OnDisable() {
    // At shutdown the engine or the world may already be gone, and then there is nothing to leave.
    if (auto* world = Engine::exists() ? Engine::current().FindSystem<NavigationWorld>() : nullptr)
        world->RemoveSource(*this);
}

NavBounds NavMeshSource::bounds() const {
    NavBounds b;
    for (const Collider* c : SolidColliders(gameObject())) b.Add(WorldBox(*c).bounds());
    return b;
}

void NavMeshSource::AddTo(NavGeometry& geometry) const {
    for (const Collider* c : SolidColliders(gameObject())) {
        ColliderShape s = c->shape();
        // Tested before the shape's kind, so a mesh that blocks also goes in as its box.
        if (mode == NavMeshSourceMode::Blocking)
            geometry.AddBlockingBox(WorldBox(*c));
        else if (s.kind == ColliderShape::Kind::Mesh)
            AddMesh(*c, s, geometry);
        else
            geometry.AddWalkableBox(WorldBox(*c));
    }
}

}  // namespace engine
