#pragma once
#include "engine/physics/collider.h"

namespace engine {

// A box of `size`, centred on `center` in the object's local space.
class BoxCollider : public Collider {
    HF_COMPONENT(BoxCollider)
public:
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};

    ColliderShape shape() const override;
    void Reflect(Fields& f) override;
};

}  // namespace engine
