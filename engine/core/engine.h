#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"

namespace engine {

// A part of the platform layer that runs beside the components (physics,
// navigation, animation, audio). The engine calls it at fixed points of the
// frame.
class System {
public:
    virtual ~System() = default;
    virtual void FixedStep(float) {}
    // After Update, before the routines resume.
    virtual void FrameStep(float) {}
    virtual void SceneLoaded(Scene&) {}
    virtual void SceneUnloading(Scene&) {}
};

// Where scenes come from: the content layer reads them from scene files.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // An error line and nothing when the name is refused or has no file.
    virtual std::unique_ptr<Scene> Load(std::string_view name) = 0;
    virtual bool Exists(std::string_view name) const = 0;
};

// The progress of a scene opened in the background; the engine completes it
// over a few frames and opens the scene once allowSceneActivation is true.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// The runtime: the frame loop, game time, the open scene and the objects
// that survive scene changes, timed invocations, routines and systems. One
// exists at a time; Engine::current() reaches it.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    // One frame of `unscaledDelta` seconds.
    void Step(float unscaledDelta);
    void RunFrames(int frames, float unscaledDelta = 1.0f / 60.0f);
    void RunSeconds(float seconds, float unscaledDelta = 1.0f / 60.0f);

    // Time.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return inFixedStep_ ? kFixedDelta : delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    // Held while the platform has put something in front of the game (a
    // full-screen advertisement): scaled time, fixed steps and the game's
    // sound stand still. The time scale the game sets is kept and applies
    // again when the hold ends.
    void SetHeld(bool held);
    bool held() const { return held_; }
    int frameCount() const { return frameCount_; }
    static constexpr float kFixedDelta = 0.02f;

    // Scenes.
    ComponentRegistry& registry() { return registry_; }
    void SetSceneSource(std::unique_ptr<SceneSource> source) { source_ = std::move(source); }
    void SetBuildList(std::vector<std::string> sceneNames) { buildList_ = std::move(sceneNames); }
    Scene& activeScene() { return *scene_; }
    Scene& persistentScene() { return *persistent_; }
    // Opens a scene at the end of the current frame; false (and an error line
    // from the source) when the name is refused.
    bool LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Opens a scene at once (start-up, tests).
    bool LoadSceneNow(std::string_view name);
    // Makes a scene built in code the open one, running its lifecycle.
    Scene& OpenScene(std::unique_ptr<Scene> scene);
    void ReloadActiveScene() { LoadScene(scene_->name()); }
    void DontDestroyOnLoad(GameObject& object);

    // Objects.
    GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Deferred to the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Find by absolute path or by name among active objects, in the open scene then the persistent one.
    GameObject* Find(std::string_view pathOrName) const;

    template <class T>
    T& GetSystem() {
        auto key = std::type_index(typeid(T));
        auto it = systems_.find(key);
        if (it == systems_.end()) {
            auto system = std::make_unique<T>();
            T& ref = *system;
            systemOrder_.push_back(system.get());
            systems_.emplace(key, std::move(system));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Lifecycle plumbing used by GameObject and Component.
    void ComponentAdded(Component& component);
    void ObjectAdded(GameObject& root);
    void RefreshActivation(GameObject& root);
    void RefreshComponent(Component& component);

    // Invocations.
    void Invoke(Component& target, std::string_view operation, float delay, float period);
    void CancelInvoke(const Component& target, std::string_view operation);
    bool IsInvoking(const Component& target, std::string_view operation) const;

    // Routines.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t routineCount() const { return scheduler_.routineCount(); }

private:
    void RunStarts();
    void RunFixedSteps();
    template <class Hook>
    void ForEachLive(Hook hook);
    void EndOfFrame();
    void AdvanceAsyncLoads();
    void SwitchTo(std::unique_ptr<Scene> next);
    void Unload(Scene& scene);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void Forget(Component& component);
    void Register(Component& component);
    void RegisterTree(GameObject& root);
    void Compact();
    void Activate(Scene& scene);
    void SetLive(Component& component, bool live);
    static std::unique_ptr<GameObject> CloneTree(const GameObject& original, const ComponentRegistry& registry,
                                                 std::unordered_map<const GameObject*, GameObject*>& copies,
                                                 std::vector<std::pair<Component*, Component*>>& pairs);

    ComponentRegistry registry_;
    std::unique_ptr<SceneSource> source_;
    std::vector<std::string> buildList_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

    std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<System*> systemOrder_;

    std::vector<Component*> components_;  // every component in creation order; null once gone
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    Scheduler scheduler_;

    double time_ = 0.0, unscaledTime_ = 0.0, fixedAccumulator_ = 0.0;
    float delta_ = 0.0f, unscaledDelta_ = 0.0f, timeScale_ = 1.0f;
    bool inFixedStep_ = false;
    bool held_ = false;
    int frameCount_ = 0;
};

// Short forms for components.
GameObject* Find(std::string_view pathOrName);
void Destroy(GameObject* object);
void Destroy(Component* component);
GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);

namespace SceneManager {
bool LoadScene(std::string_view name);
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
Scene& GetActiveScene();
}  // namespace SceneManager

}  // namespace engine
