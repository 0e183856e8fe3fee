/*
 * Describes a box collider as a plain ColliderShape, unscaled and in local space, and lists its
 * fields for reflection.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/fields.h"

namespace engine {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size;
    s.center = center;
    return s;
}

void BoxCollider::Reflect(Fields& f) {
    Collider::Reflect(f);
    f("size", size);
    f("center", center);
}

}  // namespace engine
