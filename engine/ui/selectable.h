#pragma once
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

// A widget the player can use: interactable only while its own flag and
// every canvas group above it allow it.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    bool IsInteractable() const;
};

}  // namespace engine
