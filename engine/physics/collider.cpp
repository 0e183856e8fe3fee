/*
 * Gives colliders their bounds, their link to a rigidbody and their membership in the physics
 * world. Bounds are computed afresh from the shape description and the current transform, and the
 * owning body is searched for on every call, so neither can go stale. Enabling joins the current
 * world and disabling leaves it.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Bounds ColliderShape::LocalBounds() const {
    glm::vec3 extent(0.0f);
    switch (kind) {
        case Kind::Box:
            extent = size;
            break;
        case Kind::Sphere:
            extent = glm::vec3(2.0f * radius);
            break;
        case Kind::Capsule:
            extent = glm::vec3(2.0f * radius);
            // The height never counts for less than the ball's diameter, matching the sphere a
            // short capsule becomes; radius 0.5 and height 2 give (1, 2, 1).
            if (axis >= 0 && axis < 3) extent[axis] = std::max(height, 2.0f * radius);
            break;
        case Kind::Mesh: {
            // A mesh without vertices yields a zero-sized box at the origin.
            if (!vertices || vertices->empty()) return {};
            Bounds b{(*vertices)[0], (*vertices)[0]};
            for (const glm::vec3& v : *vertices) b = {glm::min(b.min, v), glm::max(b.max, v)};
            return b;
        }
    }
    return {center - extent * 0.5f, center + extent * 0.5f};
}

Bounds Collider::bounds() const {
    ColliderShape s = shape();
    Bounds local = s.LocalBounds();
    glm::mat4 m = transform().localToWorldMatrix();
    if (s.upright) {  // scaled and moved, never turned
        // The length of each matrix column is the scale along that axis, with the rotation gone.
        glm::vec3 scale(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
        m = glm::mat4(1.0f);
        m[0][0] = scale.x, m[1][1] = scale.y, m[2][2] = scale.z;
        m[3] = glm::vec4(transform().position(), 1.0f);
    }
    // The bits of i choose max or min for x, y and z: corner 5 is max x, min y, max z. All eight
    // are needed because rotation can make any of them the outermost.
    auto corner = [&](int i) {
        glm::vec3 p(i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                    i & 4 ? local.max.z : local.min.z);
        return glm::vec3(m * glm::vec4(p, 1.0f));
    };
    Bounds world{corner(0), corner(0)};
    for (int i = 1; i < 8; ++i) world = {glm::min(world.min, corner(i)), glm::max(world.max, corner(i))};
    return world;
}

Rigidbody* Collider::attachedRigidbody() const {
    // The nearest object wins, starting with the collider's own; inactive bodies are passed over,
    // so one further up can take the collider.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        for (Rigidbody* body : o->GetComponents<Rigidbody>())
            if (body->isActiveAndEnabled()) return body;
    return nullptr;
}

GameObject& Collider::bodyObject() const {
    Rigidbody* body = attachedRigidbody();
    return body ? body->gameObject() : gameObject();
}

void Collider::OnEnable() { PhysicsWorld::JoinCurrent(*this); }

void Collider::OnDisable() { PhysicsWorld::LeaveCurrent(*this); }

Collider::~Collider() {
    // Normally gone through OnDisable already; this covers an engine torn down first.
    if (state_) PhysicsWorld::LeaveCurrent(*this);
}

void Collider::Reflect(Fields& f) { f("isTrigger", isTrigger); }

}  // namespace engine
