/*
 * Drives a first-person player from script by writing the state its own controls use: the body's
 * yaw, the camera's pitch and moveInput. SteerToward sets a heading and a push that stays until
 * StandStill clears it, so a caller steers again as the player moves and stops it on arrival.
 * AimView only turns the view.
 */
#include "engine/automation/player_control.h"

#include <algorithm>
#include <cmath>

#include "engine/control/first_person_controller.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// A camera off the body's upright axis moves as the body turns: aim again
// from where it went. Three passes leave no visible error at any distance.
constexpr int kAimPasses = 3;

// Yaw is measured from +z toward +x: direction (1, 0, 0) gives 90 degrees.
void FaceYaw(Transform& body, const glm::vec3& direction) {
    body.SetRotation(glm::angleAxis(std::atan2(direction.x, direction.z), kUp));
}
}  // namespace

FirstPersonController* FindPlayer() { return FirstEnabled<FirstPersonController>(); }

glm::vec3 CentreOf(const GameObject& object) {
    if (auto* collider = object.GetComponent<Collider>()) return collider->bounds().center();
    return object.transform().position();
}

float GroundDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

void SteerToward(FirstPersonController& player, const glm::vec3& point) {
    glm::vec3 to = point - player.transform().position();
    to.y = 0.0f;
    // On the point there is no direction to face, so the earlier push is cleared as well.
    if (glm::length(to) < 1e-4f) return StandStill(player);
    FaceYaw(player.transform(), to);
    player.moveInput = {0.0f, 1.0f};
}

void StandStill(FirstPersonController& player) { player.moveInput = glm::vec2(0.0f); }

bool AimView(FirstPersonController& player, const glm::vec3& point) {
    if (!player.cameraObject) return false;
    Transform& view = player.cameraObject->transform();
    for (int pass = 0; pass < kAimPasses; ++pass) {
        glm::vec3 to = point - view.position();
        if (glm::length(to) < 1e-4f) break;
        to = glm::normalize(to);
        // Straight up or down has no heading; the body then keeps its yaw.
        if (to.x != 0.0f || to.z != 0.0f) FaceYaw(player.transform(), to);
        glm::vec3 euler = view.localEulerAngles();
        // A pitch above zero looks down.
        view.SetLocalEulerAngles({glm::degrees(-std::asin(std::clamp(to.y, -1.0f, 1.0f))), euler.y, euler.z});
    }
    return true;
}

}  // namespace engine
