#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

// A scene owns its root objects. Objects are created through the scene; the
// engine runs their lifecycle once the scene is loaded.
class Scene {
public:
    explicit Scene(std::string name = "Untitled");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex = -1;
    // True once the engine has opened the scene and runs its lifecycle.
    bool live() const { return live_; }

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // An absolute path ("/Root/Child") or, like the common engines' Find, the
    // first active object of that name anywhere.
    GameObject* Find(std::string_view pathOrName) const;
    // Any object, active or not, by absolute path.
    GameObject* FindByPath(std::string_view path) const;
    // Every object, parents before children, in scene order.
    std::vector<GameObject*> AllObjects() const;

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (auto& root : roots_)
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
        return found;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& root : roots_)
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

private:
    friend class GameObject;
    friend class Engine;
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object, size_t position);

    std::string name_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
