/*
 * Decides whether an object can be seen by running checks from cheap to costly and returning the
 * first reason that fails. The camera and the active state come first, then the clip distances and
 * view angles of one target point, and last a physics ray toward that point. An empty string means
 * that it passed them all.
 */
#include "engine/automation/view_check.h"

#include <cmath>

#include "engine/automation/player_control.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"

namespace engine {
namespace {
// A ray that ends on the body's surface rather than its centre still sees it.
constexpr float kSurfaceSlack = 0.05f;

// Searches depth first: the object's own collider wins, then each child's whole subtree in order.
const Collider* FirstColliderOf(const GameObject& object) {
    if (auto* collider = object.GetComponent<Collider>()) return collider;
    for (auto& child : object.children())
        if (const Collider* found = FirstColliderOf(*child)) return found;
    return nullptr;
}

// Climbs the parents, so the root itself counts too, and a null object gives false.
bool IsOrIsBelow(const GameObject* object, const GameObject& root) {
    for (; object; object = object->parent())
        if (object == &root) return true;
    return false;
}

std::string Degrees(float radians) { return std::to_string(int(std::lround(glm::degrees(radians)))); }
}  // namespace

std::string WhyNotInView(const GameObject& object, glm::vec2 screenSize) {
    Engine& engine = Engine::current();
    Camera* camera = FirstEnabled<Camera>();
    if (!camera) return "no active Camera looks at the scene";
    if (!object.activeInHierarchy()) return "it is inactive";

    const Collider* body = FirstColliderOf(object);
    const glm::vec3 target = body ? body->bounds().center() : object.transform().position();
    const Transform& eye = camera->transform();
    const glm::vec3 toTarget = target - eye.position();
    const float distance = glm::length(toTarget);
    // Distance along the view axis, not the straight line; it is negative for a target behind the
    // eye.
    const float ahead = glm::dot(toTarget, eye.forward());
    if (ahead <= camera->nearClip) return "it is behind the camera";
    if (distance > camera->farClip) return "it is beyond the camera's far clip";

    const float halfHeight = glm::radians(camera->fieldOfView) * 0.5f;
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
    // The field of view is vertical, and the width scales by tangent, not by angle: 90 degrees at
    // aspect 2 gives a half height of 45 and a half width of about 63.4 degrees.
    const float halfWidth = std::atan(std::tan(halfHeight) * aspect);
    const float across = std::atan2(std::abs(glm::dot(toTarget, eye.right())), ahead);
    const float upDown = std::atan2(std::abs(glm::dot(toTarget, eye.up())), ahead);
    if (across > halfWidth) return "it is " + Degrees(across) + " degrees aside, outside the view";
    if (upDown > halfHeight) return "it is " + Degrees(upDown) + " degrees up or down, outside the view";

    RaycastHit hit;
    auto& physics = engine.GetSystem<PhysicsWorld>();
    // The distance test comes first, so a target at the eye never reaches the division by
    // distance.
    if (distance <= kSurfaceSlack || !physics.Raycast(eye.position(), toTarget / distance, hit,
                                                      distance - kSurfaceSlack, Physics::DefaultRaycastLayers))
        return "";
    const GameObject* blocker = hit.colliderObject();
    if (IsOrIsBelow(blocker, object)) return "";
    return "it is hidden behind " +
           (blocker ? "\"" + Log::Printable(blocker->path()) + "\"" : std::string("a collider"));
}

}  // namespace engine
