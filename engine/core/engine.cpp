#include "engine/core/engine.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/application.h"
#include "engine/core/engine_internal.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace engine {
namespace {
Engine* currentEngine = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;

void Preorder(GameObject& root, std::vector<GameObject*>& out) {
    root.VisitTree([&](GameObject& o) { return out.push_back(&o), true; });
}

std::vector<Component*> ComponentsOf(const std::vector<GameObject*>& objects) {
    std::vector<Component*> all;
    for (GameObject* o : objects)
        for (auto& c : o->components()) all.push_back(c.get());
    return all;
}
}  // namespace

using internal::Guarded;

Engine::Engine()
    : scene_(std::make_unique<Scene>("Untitled")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    currentEngine = this;
    scene_->live_ = true;
    persistent_->live_ = true;
}

Engine::~Engine() {
    Unload(*scene_);
    Unload(*persistent_);
    Application::Settle();
    scheduler_.Clear();
    scene_.reset();
    persistent_.reset();
    systemOrder_.clear();
    systems_.clear();
    if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::current() { return *currentEngine; }
bool Engine::exists() { return currentEngine != nullptr; }

void Engine::SetTimeScale(float scale) {
    const bool pausing = scale <= 0.0f && timeScale_ > 0.0f;
    timeScale_ = scale < 0.0f ? 0.0f : scale;
    if (pausing) Application::Settle();  // a paused game may be left for good
}

void Engine::SetHeld(bool held) {
    if (held && !held_ && timeScale_ > 0.0f) Application::Settle();
    held_ = held;
}

// ---------------------------------------------------------------- frame loop

void Engine::Step(float unscaledDelta) {
    ++frameCount_;
    unscaledDelta_ = unscaledDelta;
    delta_ = held_ ? 0.0f : unscaledDelta * timeScale_;
    time_ += delta_;
    unscaledTime_ += unscaledDelta;

    RunStarts();
    RunFixedSteps();
    ForEachLive([](Component& c) { Guarded(c, "Update", [&] { c.Update(); }); });
    scheduler_.FireInvocations(time_);
    scheduler_.ResumeRoutines({frameCount_, time_, unscaledTime_});
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->FrameStep(delta_);
    ForEachLive([](Component& c) { Guarded(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    EndOfFrame();
}

void Engine::RunFrames(int frames, float unscaledDelta) {
    for (int i = 0; i < frames; ++i) Step(unscaledDelta);
}

void Engine::RunSeconds(float seconds, float unscaledDelta) {
    RunFrames(int(seconds / unscaledDelta + 0.5f), unscaledDelta);
}

template <class Hook>
void Engine::ForEachLive(Hook hook) {
    // Components added during the loop wait for the next frame.
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_) hook(*c);
    }
}

void Engine::RunStarts() {
    // Start may enable further components; they start in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || !c->live_) continue;
        c->started_ = true;
        Guarded(*c, "Start", [&] { c->Start(); });
    }
    std::erase_if(pendingStart_, [](Component* c) { return !c || c->started_; });
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += double(delta_);
    const double step = double(kFixedDelta);
    int steps = 0;
    while (fixedAccumulator_ >= step - 1e-9) {
        if (++steps > kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.0;  // a long stall is not worth catching up
            break;
        }
        fixedAccumulator_ -= step;
        inFixedStep_ = true;
        ForEachLive([](Component& c) { Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->FixedStep(kFixedDelta);
        inFixedStep_ = false;
    }
}

void Engine::EndOfFrame() {
    // Destruction may destroy further objects; those go in the next round.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto objects = std::exchange(destroyObjects_, {});
        auto components = std::exchange(destroyComponents_, {});
        std::vector<GameObject*> tops;
        for (GameObject* o : objects) {
            bool underPending = false;
            for (GameObject* p = o->parent(); p; p = p->parent()) underPending |= p->destroyPending_;
            if (!underPending && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
        }
        for (Component* c : components)
            if (!c->owner_->destroyPending_ && !c->destroyed_) DestroyNow(*c);
        for (GameObject* o : tops) DestroyNow(*o);
    }
    AdvanceAsyncLoads();
    if (!pendingScene_.empty()) {
        std::string name = std::exchange(pendingScene_, {});
        auto next = source_ ? source_->Load(name) : nullptr;
        if (!next) return Compact();
        // Loads the old scene began leave with it: a back key must not lose to one still running.
        auto leaving = std::exchange(asyncLoads_, {});
        SwitchTo(std::move(next));
        for (auto& op : leaving)
            if (op->sceneName == name && op->progress >= 0.9f && op->allowSceneActivation) {
                op->progress = 1.0f;
                op->isDone = true;
            }
    }
    Compact();
}

// ---------------------------------------------------------------- lifecycle

void Engine::Register(Component& c) {
    if (c.slot_ >= 0 || !c.takesFrameCalls()) return;
    c.slot_ = int(components_.size());
    components_.push_back(&c);
}

void Engine::RegisterTree(GameObject& root) {
    std::vector<GameObject*> objects;
    Preorder(root, objects);
    for (Component* c : ComponentsOf(objects)) Register(*c);
}

void Engine::Compact() {
    if (std::find(components_.begin(), components_.end(), nullptr) == components_.end()) return;
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = int(i);
}

void Engine::SetLive(Component& c, bool live) {
    if (c.live_ == live) return;
    c.live_ = live;
    if (live) {
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        if (!c.started_) pendingStart_.push_back(&c);
    } else {
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
        if (!c.owner_->activeInHierarchy_) StopRoutinesOf(c);
    }
}

void Engine::RefreshComponent(Component& c) {
    GameObject& o = *c.owner_;
    if (o.activeInHierarchy_ && !c.awoken_ && !c.destroyed_) {
        c.awoken_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
    }
    SetLive(c, o.activeInHierarchy_ && c.enabled_ && !c.destroyed_ && !o.destroyPending_);
}

// Awake for every newly active component, then OnEnable or OnDisable for
// every component whose state changed, parents before children.
void Engine::RefreshActivation(GameObject& root) {
    std::vector<GameObject*> objects;
    Preorder(root, objects);
    for (GameObject* o : objects) {
        bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
        o->activeInHierarchy_ = parentActive && o->activeSelf_;
    }
    auto components = ComponentsOf(objects);
    for (Component* c : components)
        if (c->owner_->activeInHierarchy_ && !c->awoken_ && !c->destroyed_) {
            c->awoken_ = true;
            Guarded(*c, "Awake", [&] { c->Awake(); });
        }
    for (Component* c : components) RefreshComponent(*c);
}

void Engine::ComponentAdded(Component& c) {
    Register(c);
    RefreshComponent(c);
}

void Engine::ObjectAdded(GameObject& root) {
    RegisterTree(root);
    RefreshActivation(root);
}

void Engine::Forget(Component& c) {
    scheduler_.Forget(c);
    if (c.slot_ >= 0 && size_t(c.slot_) < components_.size() && components_[size_t(c.slot_)] == &c)
        components_[size_t(c.slot_)] = nullptr;
    c.slot_ = -1;
    std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
}

void Engine::DestroyNow(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    SetLive(c, false);
    if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    Forget(c);
    auto& list = c.owner_->components_;
    std::erase_if(list, [&](auto& p) { return p.get() == &c; });
}

void Engine::DestroyNow(GameObject& object) {
    std::vector<GameObject*> objects;
    Preorder(object, objects);
    for (GameObject* o : objects) o->destroyPending_ = true;
    auto components = ComponentsOf(objects);
    for (Component* c : components) SetLive(*c, false);
    for (Component* c : components) {
        c->destroyed_ = true;
        if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
        Forget(*c);
    }
    std::erase_if(destroyObjects_,
                  [&](GameObject* o) { return std::find(objects.begin(), objects.end(), o) != objects.end(); });
    if (GameObject* p = object.parent_) {
        std::erase_if(p->children_, [&](auto& child) { return child.get() == &object; });
    } else if (object.scene_) {
        object.scene_->Detach(object);  // the returned owner deletes it here
    }
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyObjects_.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyed_) return;
    destroyComponents_.push_back(&component);
}

// ---------------------------------------------------------------- scenes

void Engine::Activate(Scene& scene) {
    scene.live_ = true;
    auto it = std::find(buildList_.begin(), buildList_.end(), scene.name());
    scene.buildIndex = it == buildList_.end() ? -1 : int(it - buildList_.begin());
    std::vector<GameObject*> objects;
    for (auto& root : scene.roots()) Preorder(*root, objects);
    for (GameObject* o : objects)
        o->activeInHierarchy_ = (o->parent_ ? o->parent_->activeInHierarchy_ : true) && o->activeSelf_;
    auto components = ComponentsOf(objects);
    for (Component* c : components) Register(*c);
    for (Component* c : components)
        if (c->owner_->activeInHierarchy_ && !c->awoken_) {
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
        if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
        Forget(*c);
    }
    std::erase_if(destroyObjects_, [&](GameObject* o) { return o->scene_ == &scene; });
    std::erase_if(destroyComponents_, [&](Component* c) { return c->owner_->scene_ == &scene; });
    scene.roots_.clear();
    scene.live_ = false;
    Compact();
}

void Engine::SwitchTo(std::unique_ptr<Scene> next) {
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
    if (!source_ || !source_->Exists(name)) {
        Log::Error("Scene \"" + std::string(name) + "\" cannot be opened: it is not a scene of the game");
        return false;
    }
    pendingScene_ = std::string(name);
    return true;
}

bool Engine::LoadSceneNow(std::string_view name) {
    if (!source_ || !source_->Exists(name)) {
        Log::Error("Scene \"" + std::string(name) + "\" cannot be opened: it is not a scene of the game");
        return false;
    }
    auto next = source_->Load(name);
    if (!next) return false;
    SwitchTo(std::move(next));
    return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = std::string(name);
    if (!source_ || !source_->Exists(name)) {
        Log::Error("Scene \"" + std::string(name) + "\" cannot be opened: it is not a scene of the game");
        op->isDone = true;
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

// Reading happens over a few frames; activation waits for allowSceneActivation.
void Engine::AdvanceAsyncLoads() {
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
    persistent_->Adopt(std::move(owned), persistent_->roots_.size());
    object.AttachTo(persistent_.get());
}

GameObject* Engine::Find(std::string_view pathOrName) const {
    if (GameObject* o = scene_->Find(pathOrName)) return o;
    return persistent_->Find(pathOrName);
}

// ---------------------------------------------------------------- copies

namespace {
// Writes the original's references as stand-ins for objects of the copied
// tree, and reads them back as the copies.
class CopyContext : public FieldContext {
public:
    CopyContext(Scene& scene, std::unordered_map<const GameObject*, GameObject*>& copies)
        : scene_(scene), copies_(copies) {}
    GameObject* ResolveObject(std::string_view path) override {
        if (path.starts_with("#copy:")) return reinterpret_cast<GameObject*>(std::stoull(std::string(path.substr(6))));
        return scene_.FindByPath(path);
    }
    std::string PathOf(const GameObject* o) override {
        auto it = copies_.find(o);
        if (it != copies_.end()) return "#copy:" + std::to_string(reinterpret_cast<std::uintptr_t>(it->second));
        return o->path();
    }
    void Error(const std::string& field, const std::string& message) override {
        Log::Error("Copy of \"" + field + "\": " + message);
    }

private:
    Scene& scene_;
    std::unordered_map<const GameObject*, GameObject*>& copies_;
};

}  // namespace

std::unique_ptr<GameObject> Engine::CloneTree(const GameObject& original, const ComponentRegistry& registry,
                                              std::unordered_map<const GameObject*, GameObject*>& copies,
                                              std::vector<std::pair<Component*, Component*>>& pairs) {
    auto copy = std::make_unique<GameObject>(original.name);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->SetActive(original.activeSelf());
    copy->transform().localPosition = original.transform().localPosition;
    copy->transform().localRotation = original.transform().localRotation;
    copy->transform().localScale = original.transform().localScale;
    copies[&original] = copy.get();
    for (auto& c : original.components()) {
        auto made = registry.Create(c->typeName());
        if (!made) {
            Log::Error("Cannot copy " + std::string(c->typeName()) + " of \"" + original.path() +
                       "\": the type is not registered");
            continue;
        }
        made->SetEnabled(c->enabled());
        pairs.emplace_back(c.get(), copy->AddComponent(std::move(made)));
    }
    for (auto& child : original.children()) {
        auto childCopy = CloneTree(*child, registry, copies, pairs);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
    return Instantiate(original, original.transform().position(), original.transform().rotation(), parent);
}

// The copy's root is active even when the template is kept inactive.
GameObject* Engine::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                                GameObject* parent) {
    std::unordered_map<const GameObject*, GameObject*> copies;
    std::vector<std::pair<Component*, Component*>> pairs;
    auto copy = CloneTree(original, registry_, copies, pairs);
    Scene& target = parent ? *parent->scene_ : *scene_;
    CopyContext context(target, copies);
    for (auto [from, to] : pairs) {
        nlohmann::json node = nlohmann::json::object();
        Fields writer(Fields::Mode::Write, node, context);
        from->Reflect(writer);
        Fields reader(Fields::Mode::Read, node, context);
        to->Reflect(reader);
    }
    copy->name = original.name + "(Clone)";
    copy->activeSelf_ = true;
    GameObject* made = copy.get();
    if (parent) {
        made->parent_ = parent;
        parent->children_.push_back(std::move(copy));
    } else {
        target.Adopt(std::move(copy), target.roots_.size());
    }
    made->AttachTo(&target);
    made->transform().SetPositionAndRotation(position, rotation);
    if (target.live_) ObjectAdded(*made);
    return made;
}

// ---------------------------------------------------------------- invocations

void Engine::Invoke(Component& target, std::string_view operation, float delay, float period) {
    scheduler_.Invoke(target, operation, time_ + double(std::max(delay, 0.0f)), period);
}

void Engine::CancelInvoke(const Component& target, std::string_view operation) {
    scheduler_.CancelInvoke(target, operation);
}

bool Engine::IsInvoking(const Component& target, std::string_view operation) const {
    return scheduler_.IsInvoking(target, operation);
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    if (routine && (!owner.gameObject().activeInHierarchy() || owner.destroyed_)) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner.gameObject().name +
                   "' is inactive!");
        return {};
    }
    return scheduler_.StartRoutine(owner, std::move(routine));
}

void Engine::StopRoutine(RoutineHandle handle) { scheduler_.StopRoutine(handle); }
void Engine::StopRoutinesOf(const Component& owner) { scheduler_.StopRoutinesOf(owner); }
bool Engine::IsRunning(RoutineHandle handle) const { return scheduler_.IsRunning(handle); }

// ---------------------------------------------------------------- short forms

GameObject* Find(std::string_view pathOrName) { return Engine::current().Find(pathOrName); }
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
