/*
 * Describes a ball by radius and centre in its object's own space, and names both fields for
 * reflection after Collider's.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/core/fields.h"

namespace engine {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

void SphereCollider::Reflect(Fields& f) {
    Collider::Reflect(f);
    f("radius", radius);
    f("center", center);
}

}  // namespace engine
