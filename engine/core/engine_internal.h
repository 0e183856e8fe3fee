#pragma once
#include <exception>
#include <string>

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

}  // namespace engine::internal
