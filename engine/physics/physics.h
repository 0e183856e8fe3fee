#pragma once
#include <glm/glm.hpp>
#include <limits>

#include "engine/core/game_object.h"

namespace engine {

class Collider;
class Rigidbody;

// The nearest collider a ray struck.
struct RaycastHit {
    Collider* collider = nullptr;    // the struck collider
    Rigidbody* rigidbody = nullptr;  // the body it belongs to, if any
    // The body's transform, or the collider's own when it belongs to no body.
    Transform* transform = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    // The object that carries the struck collider.
    GameObject* colliderObject() const;
    // The body's object, or the collider's own when it belongs to no body.
    GameObject* bodyObject() const { return transform ? &transform->gameObject() : nullptr; }
};

// Queries against the colliders of the running engine. They see each moved
// object from the first query of the next frame or the next fixed step on;
// SyncTransforms brings everything up to date at once. Switching colliders
// and bodies on or off shows at once.
namespace Physics {
inline constexpr int AllLayers = ~0;
inline constexpr int IgnoreRaycastLayer = 1 << Layers::IgnoreRaycast;
inline constexpr int DefaultRaycastLayers = AllLayers & ~IgnoreRaycastLayer;

// Whether trigger volumes stop rays; one setting for the whole game.
extern bool queriesHitTriggers;
extern glm::vec3 gravity;

// The nearest collider along the ray on a layer of `layerMask`, within
// `maxDistance`. Colliders the ray starts inside are not struck. `hit` is
// reset when nothing is struck. A ray with no direction strikes nothing.
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
             float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = DefaultRaycastLayers);
bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
             float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = DefaultRaycastLayers);

void SyncTransforms();
}  // namespace Physics

}  // namespace engine
