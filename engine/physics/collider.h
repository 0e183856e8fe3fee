#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderState;

// An axis-aligned box.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

// The shape a collider stands for, in its object's local space before the
// object's scale is applied. The physics world builds its own shapes from it.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};                              // box
    float radius = 0.5f;                               // sphere, capsule
    float height = 2.0f;                               // capsule, end to end
    int axis = 1;                                      // capsule: 0 x, 1 y, 2 z
    bool upright = false;                              // ignores the object's rotation (the character capsule)
    const std::vector<glm::vec3>* vertices = nullptr;  // mesh
    const std::vector<int>* triangles = nullptr;       // mesh, three indices a triangle

    // The box the shape fills, in the same space; a mesh's is around its vertices.
    Bounds LocalBounds() const;
};

// Base of the collider components. A collider takes part in ray casts and
// trigger tests while it is active and enabled: switching it off, or
// deactivating its object, takes it out at once.
//
// A collider belongs to the nearest active Rigidbody on its object or above
// it (the body's compound); without one it is a static collider that follows
// its object when the object moves.
class Collider : public Component {
public:
    bool takesFrameCalls() const override { return false; }
    // A trigger volume: reports entries and exits instead of blocking. Only
    // pairs where at least one side belongs to a body (or is a character
    // capsule) report: two static colliders never do.
    bool isTrigger = false;

    // The body this collider belongs to, or nullptr.
    Rigidbody* attachedRigidbody() const;
    // The object that stands for it in ray hits and trigger reports: the
    // body's object, or the collider's own.
    GameObject& bodyObject() const;

    virtual ColliderShape shape() const = 0;
    // The world-space box around the shape's box, as its object stands now.
    Bounds bounds() const;
    // Character capsules count as bodies for trigger reports and move
    // themselves; everything else is moved by its object or its body.
    virtual bool isCharacter() const { return false; }

    void OnEnable() final;
    void OnDisable() final;
    void Reflect(Fields& f) override;
    ~Collider() override;

private:
    friend class PhysicsWorld;
    ColliderState* state_ = nullptr;
};

}  // namespace engine
