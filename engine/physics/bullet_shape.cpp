/*
 * Turns a collider's description and its object's scale into a Bullet collision shape. Build
 * checks the numbers, bakes the scale into the dimensions and picks the Bullet class; meshes go to
 * BuildMesh, which copies the scaled triangles into storage the result owns. Input that cannot
 * make a shape is logged under the owner's name and gives null, while faulty triangles are dropped
 * one by one and the rest of the mesh is kept.
 */
#include "engine/physics/bullet_shape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/bullet_math.h"

namespace engine {
namespace {
// Bullet's usual margin, shrunk for thin boxes so their outside stays exact.
constexpr btScalar kMaxMargin = 0.04f;

float MaxOf(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }

void Refuse(const std::string& owner, const std::string& why) {
    Log::Error(owner + ": " + why + "; it is left out of the physics");
}

// Bullet measures a capsule by the distance between its cap centres, so both caps come off the
// end-to-end height: radius 0.5 and height 2 leave a cylinder of 1. With height 0.8 the remainder
// is -0.2, and a sphere stands in.
std::unique_ptr<btCollisionShape> Capsule(float radius, float height, int axis) {
    float cylinder = height - 2.0f * radius;
    if (cylinder <= 0.0f) return std::make_unique<btSphereShape>(radius);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}
}  // namespace

std::unique_ptr<BulletShape> BulletShape::Build(const ColliderShape& desc, const glm::vec3& scale,
                                                const std::string& owner) {
    // Box, sphere and capsule dimensions must not be negative, so the sign of a mirroring scale is
    // dropped.
    glm::vec3 s = glm::abs(scale);
    // The center is checked here but not built into the shape, which stays around its own origin;
    // whoever places the shape has to apply the offset.
    if (!IsFinite(s) || !IsFinite(desc.center)) {
        Refuse(owner, "its scale or center is not a number");
        return nullptr;
    }
    auto built = std::unique_ptr<BulletShape>(new BulletShape());
    switch (desc.kind) {
        case ColliderShape::Kind::Box: {
            glm::vec3 half = glm::abs(desc.size) * s * 0.5f;
            if (!IsFinite(half)) {
                Refuse(owner, "its size is not a number");
                return nullptr;
            }
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // A box's margin lies inside its half extents, so it may not exceed the thinnest one:
            // a half extent of 0.01 gets a margin of 0.01 rather than 0.04.
            box->setMargin(std::min(kMaxMargin, std::min({half.x, half.y, half.z})));
            built->shape_ = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot be stretched, so the largest scale wins: radius 0.5 under scale (1,
            // 2, 3) becomes 1.5.
            float radius = std::abs(desc.radius) * MaxOf(s);
            if (!std::isfinite(radius)) {
                Refuse(owner, "its radius is not a number");
                return nullptr;
            }
            built->shape_ = std::make_unique<btSphereShape>(radius);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            if (desc.axis < 0 || desc.axis > 2) {
                Refuse(owner, "its direction is not an axis");
                return nullptr;
            }
            int a = desc.axis;
            // The two axes other than the capsule's own, wrapping past z. For axis 1 they are z
            // and x, so scale (2, 3, 1) turns radius 0.5 into 1 and height 2 into 6.
            float radial = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            float radius = std::abs(desc.radius) * radial;
            float height = std::abs(desc.height) * s[a];
            if (!std::isfinite(radius) || !std::isfinite(height)) {
                Refuse(owner, "its radius or height is not a number");
                return nullptr;
            }
            built->shape_ = Capsule(radius, height, a);
            break;
        }
        case ColliderShape::Kind::Mesh:
            return BuildMesh(desc, s, owner);
    }
    // Valid because box, sphere and capsule shapes all derive from btConvexShape; the mesh case
    // has already returned, which leaves its convex_ null.
    built->convex_ = static_cast<btConvexShape*>(built->shape_.get());
    return built;
}

std::unique_ptr<BulletShape> BulletShape::BuildMesh(const ColliderShape& desc, const glm::vec3& scale,
                                                    const std::string& owner) {
    static const std::vector<glm::vec3> noVertices;
    static const std::vector<int> noTriangles;
    // Missing lists count as empty ones and end in the refusal for a mesh without triangles.
    const auto& vertices = desc.vertices ? *desc.vertices : noVertices;
    const auto& triangles = desc.triangles ? *desc.triangles : noTriangles;

    auto data = std::make_unique<MeshData>();
    for (const glm::vec3& v : vertices) {
        if (!IsFinite(v)) {
            Refuse(owner, "a mesh vertex is not a number");
            return nullptr;
        }
        glm::vec3 scaled = v * scale;
        data->vertices.insert(data->vertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    if (triangles.size() % 3 != 0)
        Log::Error(owner + ": " + std::to_string(triangles.size()) +
                   " triangle indices are not a multiple of three; the last ones are left out");
    int vertexCount = int(vertices.size());
    // Stops before an incomplete triple: with 7 indices it reads those at 0 and 3, and the seventh
    // is ignored.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        bool inRange = a >= 0 && b >= 0 && c >= 0 && a < vertexCount && b < vertexCount && c < vertexCount;
        if (!inRange) {
            Log::Error(owner + ": triangle " + std::to_string(t / 3) + " names a vertex outside the " +
                       std::to_string(vertexCount) + " vertices; that triangle is left out");
            continue;
        }
        data->indices.insert(data->indices.end(), {a, b, c});
    }
    if (data->indices.empty()) {
        Refuse(owner, "its mesh has no triangles");
        return nullptr;
    }

    // Bullet keeps these raw pointers instead of copying the data, so both vectors must be
    // completely filled before this point and never resized afterwards.
    data->array = std::make_unique<btTriangleIndexVertexArray>(int(data->indices.size() / 3), data->indices.data(),
                                                               int(3 * sizeof(int)), vertexCount, data->vertices.data(),
                                                               int(3 * sizeof(btScalar)));
    auto built = std::unique_ptr<BulletShape>(new BulletShape());
    built->shape_ = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
    // Moving the unique_ptr leaves the MeshData at its heap address, so the shape's pointers into
    // it stay good.
    built->mesh_ = std::move(data);
    return built;
}

}  // namespace engine
