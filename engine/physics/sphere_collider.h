#pragma once
#include "engine/physics/collider.h"

namespace engine {

// A ball of `radius` around `center`; the object's largest scale sizes it.
class SphereCollider : public Collider {
    HF_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;
    glm::vec3 center{0.0f};

    ColliderShape shape() const override;
    void Reflect(Fields& f) override;
};

}  // namespace engine
