/*
 * Describes a mesh collider and lists its fields for reflection.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/fields.h"

namespace engine {

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    // The description borrows these vectors, so it must not outlive the component.
    s.vertices = &vertices;
    s.triangles = &triangles;
    return s;
}

void MeshCollider::Reflect(Fields& f) {
    Collider::Reflect(f);
    f("vertices", vertices);
    f("triangles", triangles);
}

}  // namespace engine
