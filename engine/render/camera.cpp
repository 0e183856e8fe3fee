#include "engine/render/camera.h"

#include "engine/core/scene.h"

namespace engine {

Camera* Camera::FindMain(Scene& scene) {
    for (Camera* camera : scene.FindObjectsOfType<Camera>())
        if (camera->isActiveAndEnabled()) return camera;
    return nullptr;
}

}  // namespace engine
