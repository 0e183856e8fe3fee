/*
 * Moves and turns the player once per frame. Update takes the look and move inputs, turns the body
 * and tilts the camera in Look, and then lets Walk send one combined motion of steps and falling
 * to the CharacterController found or added in Awake. Looking comes first, so the step already
 * follows the new heading. TurnToward works outside this cycle and leaves the inputs alone.
 */
#include "engine/control/first_person_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {
bool IsFinite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Drops the height and scales to length 1; a vertical or zero vector gives zero instead of a
// division by zero.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0.0f);
}

// Euler angles come as 0..360; a pitch reads better as -180..180.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
}  // namespace

void FirstPersonController::Awake() {
    controller_ = GetComponent<CharacterController>();
    if (!controller_) controller_ = gameObject().AddComponent<CharacterController>();
}

void FirstPersonController::Start() {
    if (!cameraObject)
        Log::Warning("FirstPersonController on \"" + gameObject().path() +
                     "\" has no cameraObject; the view does not tilt");
}

void FirstPersonController::Update() {
    // Taken before the early returns, so looks made while time stands still are dropped and do not
    // add up to a jump afterwards.
    glm::vec2 look = std::exchange(lookInput, glm::vec2(0.0f));
    if (!IsFinite(look) || !IsFinite(moveInput)) {
        Log::Error("FirstPersonController on \"" + gameObject().path() + "\": an input is not a number; it is ignored");
        // The move input lasts from frame to frame; left as it is, it would fail again on each
        // update.
        moveInput = glm::vec2(0.0f);
        return;
    }
    float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    Look(look);
    Walk(moveInput != glm::vec2(0.0f) ? moveInput : Input::moveAxis(), dt);
}

void FirstPersonController::Look(glm::vec2 pixels) {
    if (pixels == glm::vec2(0.0f)) return;
    Transform& body = transform();
    // Multiplying from the left turns about the parent's upright axis. At 0.2 degrees per pixel,
    // 10 pixels turn 2 degrees.
    body.localRotation = glm::angleAxis(glm::radians(pixels.x * lookSpeed), glm::vec3(0, 1, 0)) * body.localRotation;
    if (!cameraObject) return;
    Transform& view = cameraObject->transform();
    glm::vec3 euler = view.localEulerAngles();
    // Looking up lowers the pitch: 350 reads as -10, and 10 pixels up at 0.2 make it -12.
    float pitch = Signed(euler.x) - pixels.y * lookSpeed;
    // The limits are sorted because std::clamp is undefined when the lower bound exceeds the
    // upper.
    pitch = std::clamp(pitch, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
    view.SetLocalEulerAngles({pitch, euler.y, euler.z});
}

void FirstPersonController::TurnToward(const glm::vec3& point, float maxDegrees) {
    Transform& body = transform();
    const glm::vec3 eye = cameraObject ? cameraObject->transform().position() : body.position();
    const glm::vec3 to = point - eye;
    const glm::vec3 flat = Flat(to);
    if (flat != glm::vec3(0.0f)) {
        const glm::quat facing = glm::angleAxis(std::atan2(flat.x, flat.z), glm::vec3(0, 1, 0));
        // A quaternion and its negative are the same rotation, hence the absolute value; the cap
        // keeps rounding above 1 out of acos.
        const float cosHalf = std::min(std::abs(glm::dot(body.rotation(), facing)), 1.0f);
        const float angle = glm::degrees(2.0f * std::acos(cosHalf));
        // The part of the turn allowed in this call: 90 degrees to go with at most 30 gives a
        // third.
        const float share = angle > maxDegrees ? maxDegrees / angle : 1.0f;
        body.SetRotation(glm::slerp(body.rotation(), facing, share));
    }
    if (!cameraObject || glm::length(to) < 1e-4f) return;
    Transform& view = cameraObject->transform();
    const glm::vec3 euler = view.localEulerAngles();
    // A pitch above zero looks down.
    const float wanted = std::clamp(glm::degrees(-std::asin(std::clamp(glm::normalize(to).y, -1.0f, 1.0f))),
                                    std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
    const float pitch = Signed(euler.x);
    // Steps from the current pitch by at most maxDegrees either way; yaw and roll of the camera
    // stay.
    view.SetLocalEulerAngles({pitch + std::clamp(wanted - pitch, -maxDegrees, maxDegrees), euler.y, euler.z});
}

void FirstPersonController::Walk(glm::vec2 stick, float dt) {
    if (!controller_ || !controller_->isActiveAndEnabled()) return;
    // Only shortens: a diagonal (1, 1) becomes length 1, while a half push stays half.
    if (glm::length(stick) > 1.0f) stick = glm::normalize(stick);
    const Transform& body = transform();
    glm::vec3 motion = (Flat(body.right()) * stick.x + Flat(body.forward()) * stick.y) * (walkSpeed * dt);
    // The fall speed carries over between frames and grows until a contact clears it, so longer
    // falls get faster.
    fallSpeed_ += Physics::gravity.y * dt;
    motion.y = fallSpeed_ * dt;
    CollisionFlags flags = controller_->Move(motion);
    // Each contact cancels only speed that runs into it: the floor stops falling, the ceiling
    // stops rising.
    if (Has(flags, CollisionFlags::Below) && fallSpeed_ < 0.0f) fallSpeed_ = 0.0f;
    if (Has(flags, CollisionFlags::Above) && fallSpeed_ > 0.0f) fallSpeed_ = 0.0f;
}

// One list serves both loading and dumping; these names are the keys used in scene files.
void FirstPersonController::Reflect(Fields& f) {
    f("cameraObject", cameraObject);
    f("walkSpeed", walkSpeed);
    f("lookSpeed", lookSpeed);
    f("minPitch", minPitch, {-90, 90});
    f("maxPitch", maxPitch, {-90, 90});
    f("moveInput", moveInput);
    f("lookInput", lookInput);
}

}  // namespace engine
