#include "engine/navigation/nav_mesh_source.h"

#include <algorithm>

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

struct LocalBox {
    glm::vec3 center, size;
};

LocalBox BoxOf(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return {s.center, s.size};
        case ColliderShape::Kind::Sphere:
            return {s.center, glm::vec3(2.0f * s.radius)};
        case ColliderShape::Kind::Capsule: {
            glm::vec3 size(2.0f * s.radius);
            if (s.axis >= 0 && s.axis < 3) size[s.axis] = std::max(s.height, 2.0f * s.radius);
            return {s.center, size};
        }
        case ColliderShape::Kind::Mesh:
            break;
    }
    NavBounds b;
    if (s.vertices)
        for (const glm::vec3& v : *s.vertices) b.Add(v);
    if (b.empty()) return {glm::vec3(0.0f), glm::vec3(0.0f)};
    return {(b.min + b.max) * 0.5f, b.max - b.min};
}

NavBox WorldBox(const Collider& c) {
    LocalBox box = BoxOf(c.shape());
    return NavBox::FromLocal(c.transform().localToWorldMatrix(), box.center, box.size);
}

void AddMesh(const Collider& c, const ColliderShape& s, NavGeometry& geometry) {
    if (!s.vertices || !s.triangles) return;
    glm::mat4 m = c.transform().localToWorldMatrix();
    std::vector<glm::vec3> world;
    world.reserve(s.vertices->size());
    for (const glm::vec3& v : *s.vertices) world.emplace_back(m * glm::vec4(v, 1.0f));
    geometry.AddTriangles(world, *s.triangles);
}

}  // namespace

void NavMeshSource::OnEnable() {
    if (SolidColliders(gameObject()).empty())
        Log::Warning("NavMeshSource on \"" + gameObject().path() +
                     "\" has no solid collider; it adds nothing to the navigation mesh");
    Engine::current().GetSystem<NavigationWorld>().AddSource(*this);
}

void NavMeshSource::OnDisable() {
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
        if (mode == NavMeshSourceMode::Blocking)
            geometry.AddBlockingBox(WorldBox(*c));
        else if (s.kind == ColliderShape::Kind::Mesh)
            AddMesh(*c, s, geometry);
        else
            geometry.AddWalkableBox(WorldBox(*c));
    }
}

}  // namespace engine
