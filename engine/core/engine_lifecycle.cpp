/*
 * Takes components through Awake, OnEnable, OnDisable and OnDestroy, and keeps the engine's lists
 * in step. A change of activity goes through RefreshActivation or RefreshComponent to SetLive,
 * which flips live_ and runs the matching hook. Destroy only queues; DestroyNow does the work in
 * the order disable, OnDestroy, Forget, delete, so the update and start lists no longer point at a
 * component when it is freed.
 */
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/engine_internal.h"

namespace engine {

using internal::ComponentsOf;
using internal::Guarded;
using internal::Preorder;

void Engine::Register(Component& c) {
    // Components that take no frame calls keep slot_ at -1; they still get Awake, OnEnable and
    // Start, which do not use this list. The slot test prevents a second entry.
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
    // Slots must follow their entries, or Forget would miss them: in {A, null, C}, C moves from 2
    // to 1.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = int(i);
}

void Engine::SetLive(Component& c, bool live) {
    if (c.live_ == live) return;
    c.live_ = live;
    if (live) {
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        // A component switched off and on again before its Start is queued twice; RunStarts skips
        // the second entry.
        if (!c.started_) pendingStart_.push_back(&c);
    } else {
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
        if (!c.owner_->activeInHierarchy_) StopRoutinesOf(c);
    }
}

void Engine::RefreshComponent(Component& c) {
    GameObject& o = *c.owner_;
    if (o.activeInHierarchy_ && !c.awoken_ && !c.destroyed_) {
        // Set before Awake runs, so a refresh from inside it cannot call Awake again.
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
        // Preorder puts parents first, so the parent's value is already up to date: an inactive
        // parent makes its active child inactive too.
        bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
        o->activeInHierarchy_ = parentActive && o->activeSelf_;
    }
    auto components = ComponentsOf(objects);
    for (Component* c : components)
        if (c->owner_->activeInHierarchy_ && !c->awoken_ && !c->destroyed_) {
            c->awoken_ = true;
            Guarded(*c, "Awake", [&] { c->Awake(); });
        }
    // A separate pass, so that Awake has run across the tree before this one calls OnEnable.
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
    // Nulled instead of erased, because a frame walk may be using the indices.
    if (c.slot_ >= 0 && size_t(c.slot_) < components_.size() && components_[size_t(c.slot_)] == &c)
        components_[size_t(c.slot_)] = nullptr;
    c.slot_ = -1;
    std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
}

void Engine::DestroyNow(Component& c) {
    if (c.destroyed_) return;
    // Set first, so a refresh during OnDisable cannot make the component live again.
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
    // Marks the whole tree, so a refresh from one of its hooks cannot make a component live again.
    for (GameObject* o : objects) o->destroyPending_ = true;
    auto components = ComponentsOf(objects);
    for (Component* c : components) SetLive(*c, false);
    for (Component* c : components) {
        c->destroyed_ = true;
        if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
        Forget(*c);
    }
    // Drops queued entries for objects about to be freed, which the next round of EndOfFrame would
    // otherwise read.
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
    // The flag turns a second Destroy of the same object into nothing. Setting it runs no hook;
    // OnDisable and OnDestroy come when the queue is emptied.
    object.destroyPending_ = true;
    destroyObjects_.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyed_) return;
    destroyComponents_.push_back(&component);
}

}  // namespace engine
