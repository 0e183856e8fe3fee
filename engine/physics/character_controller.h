#pragma once
#include <optional>

#include "engine/physics/collider.h"

namespace engine {

// Where a character's move touched something.
enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) { return CollisionFlags(int(a) | int(b)); }
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool Has(CollisionFlags flags, CollisionFlags f) { return (int(flags) & int(f)) != 0; }

// An upright capsule that moves only when told to, sliding along walls,
// stepping over edges up to `stepOffset` high and walking up floors no
// steeper than `slopeLimit`. It is a collider of its own: trigger volumes report it like a
// body, and it keeps `skinWidth` away from what it touches.
class CharacterController : public Collider {
    HF_COMPONENT(CharacterController)
public:
    float radius = 0.5f;
    float height = 2.0f;
    glm::vec3 center{0.0f};
    float slopeLimit = 45.0f;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.02f;

    // Moves by `motion` (world units), stopping at and sliding along solid
    // colliders; the object ends where the capsule ends.
    CollisionFlags Move(const glm::vec3& motion);
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // Of the last move, per second of game time.
    glm::vec3 velocity() const { return velocity_; }

    ColliderShape shape() const override;
    bool isCharacter() const override { return true; }
    void Reflect(Fields& f) override;

private:
    struct Travel {
        float distance;  // what could be covered of the distance asked for
        bool blocked;
        glm::vec3 normal;
    };
    Travel Sweep(const glm::vec3& from, const glm::vec3& direction, float distance);
    struct Passage {
        glm::vec3 at;
        std::optional<glm::vec3> landing;  // the normal of what it came down onto
    };
    Passage Pass(glm::vec3 at, const glm::vec3& motion, bool stepping, CollisionFlags& flags);
    bool WithinStep(const glm::vec3& from, const Passage& moved) const;
    glm::vec3 Slide(glm::vec3 from, glm::vec3 motion, CollisionFlags& flags);
    glm::vec3 PushOut(glm::vec3 from);
    bool Walkable(const glm::vec3& normal) const;

    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
};

}  // namespace engine
