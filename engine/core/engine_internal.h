#pragma once
#include <exception>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

// Shared by the engine's own source files; nothing outside engine/core includes it.
namespace engine::internal {

// A hook that throws is logged and the frame goes on.
template <class F>
void Guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(c.typeName()) + "." + hook + " on \"" + c.gameObject().path() +
                   "\" failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(c.typeName()) + "." + hook + " on \"" + c.gameObject().path() + "\" failed");
    }
}

inline void Preorder(GameObject& root, std::vector<GameObject*>& out) {
    root.VisitTree([&](GameObject& o) { return out.push_back(&o), true; });
}

inline std::vector<Component*> ComponentsOf(const std::vector<GameObject*>& objects) {
    std::vector<Component*> all;
    for (GameObject* o : objects)
        for (auto& c : o->components()) all.push_back(c.get());
    return all;
}

}  // namespace engine::internal
