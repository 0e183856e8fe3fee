#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

struct BodyState;

// A physical body. Its colliders are those on its object and below it, up to
// any object with a body of its own. A dynamic body moves under gravity and
// contacts and writes its pose back to its object after every fixed step;
// moving the object yourself moves the body there. A kinematic body follows
// its object and pushes dynamic bodies aside.
//
// The fields are read before every fixed step, so setting them is enough:
// `velocity` is also written back after each step.
class Rigidbody : public Component {
    HF_COMPONENT(Rigidbody)
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // Off: the body's colliders take part in no contacts, ray casts or trigger tests.
    bool detectCollisions = true;
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;
    ~Rigidbody() override;

private:
    friend class PhysicsWorld;
    BodyState* state_ = nullptr;
};

}  // namespace engine
