#pragma once
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

// A triangle mesh in the object's local space: `triangles` holds three
// vertex indices per triangle. Rays strike both faces. A mesh does not
// collide as part of a dynamic body (it still takes rays and triggers).
class MeshCollider : public Collider {
    HF_COMPONENT(MeshCollider)
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;

    ColliderShape shape() const override;
    void Reflect(Fields& f) override;
};

}  // namespace engine
