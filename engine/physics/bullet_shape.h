#pragma once
// A Bullet shape built from a collider's description at one scale; internal
// to the physics layer.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class BulletShape {
public:
    // Nothing (and an error line naming `owner`) when the description cannot
    // make a shape: sizes that are not numbers, a mesh without triangles.
    static std::unique_ptr<BulletShape> Build(const ColliderShape& shape, const glm::vec3& scale,
                                              const std::string& owner);

    btCollisionShape* get() const { return shape_.get(); }
    // Null for a mesh.
    btConvexShape* convex() const { return convex_; }
    bool isMesh() const { return mesh_ != nullptr; }

private:
    struct MeshData {
        std::vector<btScalar> vertices;
        std::vector<int> indices;
        std::unique_ptr<btTriangleIndexVertexArray> array;
    };
    static std::unique_ptr<BulletShape> BuildMesh(const ColliderShape& shape, const glm::vec3& scale,
                                                  const std::string& owner);

    std::unique_ptr<MeshData> mesh_;  // outlives the shape that points into it
    std::unique_ptr<btCollisionShape> shape_;
    btConvexShape* convex_ = nullptr;
};

}  // namespace engine
