#include "engine/physics/collider.h"

#include "engine/core/fields.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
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
