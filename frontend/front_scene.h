#pragma once
#include <string_view>

#include "engine/core/game_object.h"

// Steps every front-end scene controller shares.
namespace frontend {

// A scene that may follow a paused gameplay scene runs at full speed with
// its sound playing; the progress record is read once per process. True
// when this call read it.
bool StartFrontScene();

// Shows or hides an optional scene object; nothing when it was left empty.
inline void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace frontend
