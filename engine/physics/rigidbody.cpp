#include "engine/physics/rigidbody.h"

#include "engine/core/fields.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Rigidbody::OnEnable() { PhysicsWorld::JoinCurrent(*this); }

void Rigidbody::OnDisable() { PhysicsWorld::LeaveCurrent(*this); }

Rigidbody::~Rigidbody() {
    // Normally gone through OnDisable already; this covers an engine torn down first.
    if (state_) PhysicsWorld::LeaveCurrent(*this);
}

void Rigidbody::Reflect(Fields& f) {
    f("mass", mass);
    f("drag", drag);
    f("angularDrag", angularDrag);
    f("useGravity", useGravity);
    f("isKinematic", isKinematic);
    f("detectCollisions", detectCollisions);
    f("velocity", velocity);
    f("angularVelocity", angularVelocity);
}

}  // namespace engine
