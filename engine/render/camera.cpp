/*
 * Builds a camera's view and projection matrices, holding its lens values within ranges a
 * perspective projection can use.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"

namespace engine {

glm::mat4 ViewMatrix(const Camera& camera) {
    const Transform& t = camera.transform();
    // Scale is left out, so a scaled object doesn't stretch the view.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // GL looks down -Z; our forward is +Z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 ProjectionMatrix(const Camera& camera, float aspect) {
    float nearClip = std::max(camera.nearClip, 0.001f);
    // Keeps the planes apart: near 0.05 with far 0.01 gives far 0.1.
    float farClip = std::max(camera.farClip, nearClip * 2.0f);
    return glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)), aspect, nearClip, farClip);
}

}  // namespace engine
