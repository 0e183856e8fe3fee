/*
 * Gives callers free functions and a SceneManager that forward to Engine::current(), which is
 * looked up again on each call, so no reference to an engine is kept here.
 */
#include "engine/core/engine.h"

namespace engine {

GameObject* Find(std::string_view pathOrName) { return Engine::current().Find(pathOrName); }
// Null is ignored, so the result of a Find that found nothing may be passed straight in.
void Destroy(GameObject* object) {
    if (object) Engine::current().Destroy(*object);
}
void Destroy(Component* component) {
    if (component) Engine::current().Destroy(*component);
}
GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
    return Engine::current().Instantiate(original, position, rotation, parent);
}

bool SceneManager::LoadScene(std::string_view name) { return Engine::current().LoadScene(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Engine::current().LoadSceneAsync(name);
}
Scene& SceneManager::GetActiveScene() { return Engine::current().activeScene(); }

}  // namespace engine
