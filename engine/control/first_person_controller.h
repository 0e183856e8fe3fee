#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class CharacterController;
class GameObject;

// Walks the player's capsule on the floors and turns the view. The stick or
// the keys set `moveInput` (x strafes right, y walks forward, a length up to
// 1); while it is zero the engine's Input::moveAxis() steers instead, so a
// keyboard or a scripted source needs no component of its own. The touch
// look sets `lookInput` every frame in pixels (x turns right, y looks up),
// which turns the body about its upright axis and tilts `cameraObject`, a
// child, between `minPitch` and `maxPitch` (degrees; below zero looks up, as
// the Euler angles count). The look input is used up each frame. Nothing
// moves or turns while the time scale is 0.
//
// Uses the CharacterController on its object, adding one when there is none.
class FirstPersonController : public Component {
    HF_COMPONENT(FirstPersonController)
public:
    GameObject* cameraObject = nullptr;
    float walkSpeed = 3.0f;  // units per second at full stick
    float lookSpeed = 0.2f;  // degrees per pixel
    float minPitch = -80.0f;
    float maxPitch = 80.0f;
    glm::vec2 moveInput{0.0f};
    glm::vec2 lookInput{0.0f};

    CharacterController* controller() const { return controller_; }
    // Turns the body and tilts the camera toward `point`, each by at most
    // `maxDegrees`; works while the controller is disabled, as a cutscene's
    // or a scripted view's turn would.
    void TurnToward(const glm::vec3& point, float maxDegrees);

    void Awake() override;
    void Start() override;
    void Update() override;
    void Reflect(Fields& f) override;

private:
    void Look(glm::vec2 pixels);
    void Walk(glm::vec2 stick, float dt);

    CharacterController* controller_ = nullptr;
    float fallSpeed_ = 0.0f;
};

}  // namespace engine
