#pragma once
#include <glm/glm.hpp>

#include "engine/core/engine.h"

namespace engine {

class FirstPersonController;
class GameObject;

// Steering the player the way its own controls would, for scripted play.

// The first active and enabled T in the open scene, else among the objects
// that outlive it; nullptr when there is none.
template <class T>
T* FirstEnabled() {
    Engine& engine = Engine::current();
    for (const Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        for (T* found : scene->FindObjectsOfType<T>())
            if (found->isActiveAndEnabled()) return found;
    return nullptr;
}

// The active object with an enabled FirstPersonController; nullptr when there is none.
FirstPersonController* FindPlayer();
// The centre of the object's first collider's world bounds, else its position.
glm::vec3 CentreOf(const GameObject& object);
// Across the ground, heights left out.
float GroundDistance(const glm::vec3& a, const glm::vec3& b);
// Faces the body toward `point` and pushes the move input full ahead.
void SteerToward(FirstPersonController& player, const glm::vec3& point);
void StandStill(FirstPersonController& player);
// Turns the body (yaw) and tilts its camera (pitch) so that the camera looks
// straight at `point`; false when the controller has no camera.
bool AimView(FirstPersonController& player, const glm::vec3& point);

}  // namespace engine
