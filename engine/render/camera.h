#pragma once
#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {

// The torch the player carries: a spot light at the camera, along its view.
struct Torch {
    bool enabled = true;
    Color color{1.0f, 0.92f, 0.78f, 1.0f};
    float intensity = 1.6f;
    float range = 14.0f;
    float spotAngle = 50.0f;

    void Reflect(Fields& f) {
        f("enabled", enabled);
        f("color", color);
        f("intensity", intensity, {0.0f, 100.0f});
        f("range", range, {0.0f, 1000.0f});
        f("spotAngle", spotAngle, {1.0f, 179.0f});
    }
};

// The view the scene is drawn from: it looks along its object's forward axis.
// Night is the default: a dark clear colour, low ambient light and fog.
class Camera : public Component {
    HF_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.05f;
    float farClip = 200.0f;
    Color clearColor{0.01f, 0.01f, 0.02f, 1.0f};
    Color ambientColor{0.05f, 0.05f, 0.07f, 1.0f};
    Color fogColor{0.01f, 0.01f, 0.02f, 1.0f};
    float fogDensity = 0.06f;
    Torch torch;

    void Reflect(Fields& f) override {
        f("fieldOfView", fieldOfView, {1.0f, 179.0f});
        f("nearClip", nearClip, {0.001f, 100.0f});
        f("farClip", farClip, {0.01f, 100000.0f});
        f("clearColor", clearColor);
        f("ambientColor", ambientColor);
        f("fogColor", fogColor);
        f("fogDensity", fogDensity, {0.0f, 10.0f});
        f("torch", torch);
    }
};

// The world-to-view matrix of a camera: it looks along its forward (+Z).
glm::mat4 ViewMatrix(const Camera& camera);
glm::mat4 ProjectionMatrix(const Camera& camera, float aspect);

}  // namespace engine
