/*
 * Moves the engine from one scene to another. A load by name either switches at once or leaves the
 * name in pendingScene_, which asynchronous loads also fill once their progress is complete. A
 * switch tears down the current scene, lets saves settle, then brings up the next one. The
 * persistent scene stands beside the current one and is not part of the switch, so objects moved
 * into it stay.
 */
#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/engine_internal.h"
#include "engine/core/log.h"

namespace engine {

using internal::ComponentsOf;
using internal::Guarded;
using internal::Preorder;

namespace {
// False, with an error line, when the name has no scene.
bool IsSceneOfTheGame(const SceneSource* source, std::string_view name) {
    if (source && source->Exists(name)) return true;
    Log::Error("Scene \"" + std::string(name) + "\" cannot be opened: it is not a scene of the game");
    return false;
}
}  // namespace

// Works in passes over the whole scene: all components are registered before the first Awake, and
// the Awake pass ends before the first RefreshComponent, so one component's start can count on the
// others being known.
void Engine::Activate(Scene& scene) {
    scene.live_ = true;
    auto it = std::find(buildList_.begin(), buildList_.end(), scene.name());
    // A scene opened without a place in the build list gets -1; the third name in the list gets 2.
    scene.buildIndex = it == buildList_.end() ? -1 : int(it - buildList_.begin());
    std::vector<GameObject*> objects;
    for (auto& root : scene.roots()) Preorder(*root, objects);
    // Needs parents ahead of their children, because each flag builds on the parent's new one: an
    // active child of an inactive parent comes out inactive.
    for (GameObject* o : objects)
        o->activeInHierarchy_ = (o->parent_ ? o->parent_->activeInHierarchy_ : true) && o->activeSelf_;
    auto components = ComponentsOf(objects);
    for (Component* c : components) Register(*c);
    for (Component* c : components)
        if (c->owner_->activeInHierarchy_ && !c->awoken_) {
            // Set before the call, so whatever Awake triggers already sees the component as
            // awoken.
            c->awoken_ = true;
            Guarded(*c, "Awake", [&] { c->Awake(); });
        }
    for (Component* c : components) RefreshComponent(*c);
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->SceneLoaded(scene);
}

void Engine::Unload(Scene& scene) {
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->SceneUnloading(scene);
    std::vector<GameObject*> objects;
    for (auto& root : scene.roots()) Preorder(*root, objects);
    auto components = ComponentsOf(objects);
    for (GameObject* o : objects) o->destroyPending_ = true;
    for (Component* c : components) SetLive(*c, false);
    for (Component* c : components) {
        c->destroyed_ = true;
        // Pairs with Awake: a component that never woke gets no OnDestroy.
        if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
        Forget(*c);
    }
    // Both queues are filtered before the roots are cleared, since the predicates read through the
    // queued pointers.
    std::erase_if(destroyObjects_, [&](GameObject* o) { return o->scene_ == &scene; });
    std::erase_if(destroyComponents_, [&](Component* c) { return c->owner_->scene_ == &scene; });
    scene.roots_.clear();
    scene.live_ = false;
    Compact();
}

void Engine::SwitchTo(std::unique_ptr<Scene> next) {
    // The old scene is still scene_ here, so Find works in its OnDestroy handlers.
    Unload(*scene_);
    Application::Settle();  // what the scene saved, also on its way out, is on disk
    scene_ = std::move(next);
    Activate(*scene_);
}

Scene& Engine::OpenScene(std::unique_ptr<Scene> scene) {
    SwitchTo(std::move(scene));
    return *scene_;
}

bool Engine::LoadScene(std::string_view name) {
    if (!IsSceneOfTheGame(source_.get(), name)) return false;
    // Only the latest request counts: a second call replaces a name still waiting.
    pendingScene_ = std::string(name);
    return true;
}

bool Engine::LoadSceneNow(std::string_view name) {
    if (!IsSceneOfTheGame(source_.get(), name)) return false;
    auto next = source_->Load(name);
    // The next scene is read before the current one is touched, so a failed read leaves the game
    // where it was.
    if (!next) return false;
    SwitchTo(std::move(next));
    return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = std::string(name);
    if (!IsSceneOfTheGame(source_.get(), name)) {
        op->isDone = true;
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

// Reading happens over a few frames; activation waits for allowSceneActivation.
void Engine::AdvanceAsyncLoads() {
    // From 0, three calls give 0.3, 0.6 and 0.9; a fourth can hand over the name, if no other
    // scene is pending.
    for (auto& op : asyncLoads_) {
        if (op->progress < 0.9f) {
            op->progress = std::min(0.9f, op->progress + 0.3f);
        } else if (op->allowSceneActivation && pendingScene_.empty()) {
            pendingScene_ = op->sceneName;
        }
    }
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects: \"" + object.path() + "\"");
        return;
    }
    if (object.scene_ == persistent_.get()) return;
    auto owned = object.scene_ ? object.scene_->Detach(object) : nullptr;
    if (!owned) return;
    // Ownership passes to the persistent scene, with the object as its last root.
    persistent_->Adopt(std::move(owned), persistent_->roots_.size());
    object.AttachTo(persistent_.get());
}

GameObject* Engine::Find(std::string_view pathOrName) const {
    if (GameObject* o = scene_->Find(pathOrName)) return o;
    return persistent_->Find(pathOrName);
}

}  // namespace engine
