#pragma once
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {

// Fades a UI subtree and decides whether it takes input: a group that is
// not interactable greys its widgets out; one that does not block raycasts
// lets taps fall through to what lies below.
class CanvasGroup : public Component {
    HF_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void Reflect(Fields& f) override {
        f("alpha", alpha, {0, 1});
        f("interactable", interactable);
        f("blocksRaycasts", blocksRaycasts);
    }
};

}  // namespace engine
