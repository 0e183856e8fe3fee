/*
 * Builds and searches a tree of objects in which the scene owns the roots and each parent owns its
 * children. Lookups go through the roots in list order, so the earliest match wins. Detach and
 * Adopt hand a root's ownership out of and back into that list.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    // The raw pointer is taken first because moving the unique_ptr into its owner's list empties
    // it.
    GameObject* created = object.get();
    if (parent) {
        created->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    // The object is already linked to its parent or the root list here, so AttachTo and the engine
    // both see it in place.
    created->AttachTo(this);
    if (live_ && Engine::exists()) Engine::current().ObjectAdded(*created);
    return created;
}

GameObject* Scene::FindByPath(std::string_view path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    path.remove_prefix(1);
    // For "/Door/Hinge" the stripped path is "Door/Hinge", slash is 4, the root name is "Door" and
    // the rest is "Hinge". With no slash, substr takes the whole text as the root name.
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->name != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots may share a name, so a failed descent moves on to the next root instead of giving
        // up.
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {
GameObject* FindActiveByName(GameObject& root, std::string_view name) {
    GameObject* found = nullptr;
    root.VisitTree([&](GameObject& o) { return o.name == name ? (found = &o, false) : true; }, false);
    return found;
}

void Collect(GameObject& root, std::vector<GameObject*>& out) {
    // push_back returns nothing, so the comma supplies the visitor's true.
    root.VisitTree([&](GameObject& o) { return out.push_back(&o), true; });
}
}  // namespace

GameObject* Scene::Find(std::string_view pathOrName) const {
    if (!pathOrName.empty() && pathOrName[0] == '/') {
        GameObject* found = FindByPath(pathOrName);
        return found && found->activeInHierarchy() ? found : nullptr;
    }
    for (auto& root : roots_)
        if (GameObject* found = FindActiveByName(*root, pathOrName)) return found;
    return nullptr;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> all;
    for (auto& root : roots_) Collect(*root, all);
    return all;
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &object; });
    // Only roots are held here; an object that has a parent gives null and stays where it is.
    if (it == roots_.end()) return nullptr;
    auto detached = std::move(*it);
    roots_.erase(it);
    return detached;
}

void Scene::Adopt(std::unique_ptr<GameObject> object, size_t position) {
    object->parent_ = nullptr;
    // A position past the end appends: with 3 roots, position 10 inserts at 3.
    roots_.insert(roots_.begin() + long(std::min(position, roots_.size())), std::move(object));
}

}  // namespace engine
