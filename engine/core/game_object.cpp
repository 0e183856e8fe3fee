/*
 * Builds and edits the tree of scene objects. A parent owns its children through unique_ptr and a
 * root is handed to its scene, so moving an object means moving that one owning pointer. Changes
 * to activity, parent or components are made on the object first and reported to the engine
 * afterwards, and only while the object's scene is live and an engine exists.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(*this) {}
// Parents before children and in child order, as member destruction would,
// but from a list: a deep chain freed by recursion would exhaust the stack.
GameObject::~GameObject() {
    // An ObjectRef may share this slot and outlive the object, so it is nulled first: references
    // already read null while the components are being destroyed.
    if (self_) *self_ = nullptr;
    components_.clear();
    std::vector<std::unique_ptr<GameObject>> pending;
    auto takeChildren = [&pending](GameObject& parent) {
        // Pushed in reverse because the list is taken from its back. With children A and B it
        // holds B, A; A comes off first and A's own children go on top of B.
        for (auto child = parent.children_.rbegin(); child != parent.children_.rend(); ++child) {
            (*child)->parent_ = nullptr;  // the parent is gone before its children
            pending.push_back(std::move(*child));
        }
        parent.children_.clear();
    };
    takeChildren(*this);
    while (!pending.empty()) {
        // Freed at the end of this pass, when its children are already in the list, so its own
        // destructor finds none to descend into.
        std::unique_ptr<GameObject> next = std::move(pending.back());
        pending.pop_back();
        takeChildren(*next);
    }
}

ObjectRef GameObject::ref() {
    if (!self_) self_ = std::make_shared<GameObject*>(this);
    return ObjectRef(self_);
}

namespace {
bool Live(const GameObject& o) { return o.scene() && o.scene()->live() && Engine::exists(); }
}  // namespace

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (Live(*this)) Engine::current().RefreshActivation(*this);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Child index " + std::to_string(index) + " is out of range for \"" + name + "\" (" +
                   std::to_string(childCount()) + " children)");
        return nullptr;
    }
    return children_[size_t(index)].get();
}

GameObject* GameObject::Find(std::string_view relativePath) const {
    const GameObject* at = this;
    while (!relativePath.empty() && at) {
        size_t slash = relativePath.find('/');
        std::string_view part = relativePath.substr(0, slash);
        // "Panel/Label" looks for "Panel" and leaves "Label"; without a slash nothing is left and
        // the loop ends. An empty path gives this object itself. Among children of the same name
        // the first is taken, with no return to a later one if the rest of the path fails.
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
        const GameObject* next = nullptr;
        for (auto& child : at->children_)
            if (child->name == part) {
                next = child.get();
                break;
            }
        at = next;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
    std::vector<const std::string*> names;
    std::size_t length = 0;
    for (const GameObject* o = this; o; o = o->parent_) {
        names.push_back(&o->name);
        length += 1 + o->name.size();
    }
    std::string path;
    path.reserve(length);
    for (auto n = names.rbegin(); n != names.rend(); ++n) path += "/" + **n;
    return path;
}

void GameObject::AttachTo(Scene* s) {
    VisitTree([s](GameObject& o) { return o.scene_ = s, true; });
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Walking up from the new parent also catches the object being its own parent; a cycle would
    // leave the subtree owning itself.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("Cannot make \"" + name + "\" a child of its own descendant \"" + newParent->name + "\"");
            return;
        }
    // Read before the links change, since the pose has to be the one under the old parent.
    glm::vec3 position = transform_.position();
    glm::quat rotation = transform_.rotation();
    glm::vec3 scale = transform_.localScale;

    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else if (scene_) {
        self = scene_->Detach(*this);
    }
    // With neither a parent nor a scene there is no owning pointer to hand over, so nothing
    // changes.
    if (!self) return;

    Scene* target = newParent ? newParent->scene_ : scene_;
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else if (target)
        target->Adopt(std::move(self), target->roots_.size());
    AttachTo(target);

    if (worldPositionStays) {
        transform_.SetPositionAndRotation(position, rotation);
        transform_.localScale = scale;
    }
    if (Live(*this)) Engine::current().RefreshActivation(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    component->owner_ = this;
    components_.push_back(std::move(component));
    // The parameter is empty after the move, so the pointer comes from the list. It survives
    // growth of the list, which moves the owning pointers and not the components.
    Component* added = components_.back().get();
    if (Live(*this)) Engine::current().ComponentAdded(*added);
    return added;
}

}  // namespace engine
