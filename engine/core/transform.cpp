/*
 * Stores only local values and derives world ones by walking up the parents on each call. Nothing
 * is cached, so a change to an ancestor shows in the next read. World setters go the other way,
 * converting through the parent's inverse into the local fields.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {

// Unity order: Z, then X, then Y (the Y turn applied last, in world terms).
glm::quat EulerDegrees(const glm::vec3& degrees) {
    // The rightmost factor acts first. ToEulerDegrees takes the matrix apart in this same order,
    // so the two must change together.
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 ToEulerDegrees(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; column-major: m[col][row]
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin gives NaN.
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Beyond about 89.2 degrees of pitch, Y and Z turn about nearly the same axis and can't be
    // told apart. Z is then set to 0 and Y carries both: (90, 30, 10) reads back as about (90, 20,
    // 0).
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // Negative angles are wrapped, so -30 reads as 330.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0.0f) deg[i] += 360.0f;
    return deg;
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
    // A local point is scaled first, then rotated, then moved.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorldMatrix() const {
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    // World is parent * local, so local is inverse(parent) * world; the order matters because
    // quaternion products don't commute.
    localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& r) {
    SetPosition(world);
    SetRotation(r);
}

glm::vec3 Transform::localEulerAngles() const { return ToEulerDegrees(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = EulerDegrees(degrees); }
glm::vec3 Transform::eulerAngles() const { return ToEulerDegrees(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerDegrees(degrees)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    // A w of 1 makes the translation count, as a point needs.
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    // Needs non-zero scales along the whole chain, since a matrix with a zero scale has no
    // inverse.
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

// Multiplied on the right to turn about the object's own axes; on the left it would turn about the
// parent's.
void Transform::Rotate(const glm::vec3& degrees) { localRotation = localRotation * EulerDegrees(degrees); }

void Transform::LookAt(const glm::vec3& target) {
    glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    float yaw = std::atan2(dir.x, dir.z);
    // Negated because a positive X turn tips +Z downwards. From the origin, a target at (0, 1, 1)
    // gives yaw 0 and pitch -45.
    float pitch = -std::asin(glm::clamp(dir.y, -1.0f, 1.0f));
    SetRotation(EulerDegrees(glm::degrees(glm::vec3(pitch, yaw, 0.0f))));
}

}  // namespace engine
