#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Rigidbody::OnEnable() { Engine::current().GetSystem<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
    if (auto* world = Engine::current().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

Rigidbody::~Rigidbody() {
    if (state_ && Engine::exists())
        if (auto* world = Engine::current().FindSystem<PhysicsWorld>()) world->Remove(*this);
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
