#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
class GameObject;

// A reference to an object that notices its destruction: get() is null once
// the object is gone, so a reference kept across frames never dangles.
class ObjectRef {
public:
    ObjectRef() = default;
    GameObject* get() const { return self_ ? *self_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    friend class GameObject;
    explicit ObjectRef(std::shared_ptr<GameObject*> self) : self_(std::move(self)) {}
    std::shared_ptr<GameObject*> self_;
};

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
// Drawn over the scene from the camera, in front of everything: what the
// player holds in hand.
inline constexpr int InHand = 8;
}  // namespace Layers

// A scene object: a name, tag and layer, a transform, its components and its
// children, all owned by it. Showing and hiding is SetActive.
class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = Layers::Default;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    GameObject* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    GameObject* GetChild(int index) const;
    // A child by name, or a path below this object ("Panel/Label").
    GameObject* Find(std::string_view relativePath) const;
    // Re-parents; nullptr makes it a root of its scene. With worldPositionStays
    // the world pose is kept, otherwise the local one.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // "/Root/Child/Grandchild"
    std::string path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) found.push_back(t);
        return found;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree([&](GameObject& o) { return !(found = o.GetComponent<T>()); }, includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitTree(
            [&](GameObject& o) {
                for (T* t : o.GetComponents<T>()) found.push_back(t);
                return true;
            },
            includeInactive);
        return found;
    }
    // Calls visit(GameObject&) on this object and its descendants, parents
    // first and in child order, until it returns false; an inactive object
    // and all below it only when asked. A loop, not recursion, so no depth
    // of hierarchy exhausts the stack.
    template <class Visit>
    void VisitTree(Visit visit, bool includeInactive = true) const {
        std::vector<GameObject*> pending{const_cast<GameObject*>(this)};
        while (!pending.empty()) {
            GameObject* o = pending.back();
            pending.pop_back();
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (!visit(*o)) return;
            for (auto child = o->children_.rbegin(); child != o->children_.rend(); ++child)
                pending.push_back(child->get());
        }
    }

    bool destroyPending() const { return destroyPending_; }
    // A reference that turns null when this object is destroyed.
    ObjectRef ref();

private:
    friend class Scene;
    friend class Engine;

    void AttachTo(Scene* scene);

    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<GameObject*> self_;  // made on the first ref(), cleared by the destructor
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
