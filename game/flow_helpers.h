#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

// Small steps the game repeats on editor-set references.
namespace flow {

inline constexpr const char* kNoObjectives = "No Objectives have been defined in the inspector !";

// At least two digits each: 04:05, 00:09, 61:00.
inline std::string ClockText(int minutes, int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

// Shows or hides an optional object; nothing when it was left empty.
inline void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Shows or hides an object the scene must provide; an error line naming the
// field when it was left empty.
inline void SetRequired(engine::GameObject* object, std::string_view field, bool shown) {
    if (!object)
        engine::Log::Error("GameController: " + std::string(field) + " has not been assigned in the inspector !");
    SetShown(object, shown);
}

}  // namespace flow
