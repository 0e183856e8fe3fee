/*
 * Describes a capsule collider as a ColliderShape, unscaled and in local space, and lists its
 * fields for reflection.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/core/fields.h"

namespace engine {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    // The enum's values are the axis indices 0, 1 and 2.
    s.axis = int(direction);
    s.center = center;
    return s;
}

void CapsuleCollider::Reflect(Fields& f) {
    Collider::Reflect(f);
    f("radius", radius);
    f("height", height);
    f("direction", direction);
    f("center", center);
}

}  // namespace engine
