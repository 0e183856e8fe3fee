#pragma once
// The physics world's records of its colliders and bodies; internal to the
// physics layer.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "engine/physics/bullet_shape.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

struct BodyState;

inline constexpr float kNotYet = std::numeric_limits<float>::quiet_NaN();

struct ColliderState {
    Collider* collider = nullptr;
    std::uint64_t id = 0;

    // What the shape was last built from, to see when it must be built again.
    ColliderShape built;
    std::vector<glm::vec3> builtVertices;
    std::vector<int> builtTriangles;
    glm::vec3 builtScale{kNotYet};
    std::unique_ptr<BulletShape> shape;
    bool trigger = false;  // isTrigger as the world applied it

    // Object world matrix at the last sync; NaN until the first.
    glm::mat4 matrix{kNotYet};
    btTransform pose = btTransform::getIdentity();  // the shape's world pose
    bool badPoseReported = false;

    // In the query world: every collider that rays and triggers may meet.
    btCollisionObject proxy;
    bool queried = false;
    // In the dynamics world: a solid collider that belongs to no body.
    std::unique_ptr<btCollisionObject> solid;

    BodyState* body = nullptr;
    std::vector<const GameObject*> chain;  // the object and its ancestors when `body` was chosen
    glm::vec3 bodyOffset{0.0f};            // pose in the body's frame
    glm::quat bodyTurn{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BodyState {
    Rigidbody* rigidbody = nullptr;
    std::vector<ColliderState*> members;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::unique_ptr<btRigidBody> body;
    bool dirty = true;  // the Bullet body must be built again before the next step

    // The values the Bullet body was built with or last written back.
    float mass = kNotYet;
    bool kinematic = false;
    bool detectCollisions = true;
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    glm::mat4 matrix{kNotYet};
    bool meshWarned = false;

    bool dynamic() const { return !kinematic; }
    btTransform Pose() const;
};

}  // namespace engine
