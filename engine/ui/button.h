/*
 * Turns a pointer click into the onClick event, testing interactability at the click itself, so a
 * button disabled during the press stays silent.
 */
#pragma once
#include "engine/core/fields.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// Raises `onClick` when tapped while interactable.
class Button : public Selectable {
    HF_COMPONENT(Button)
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEvent&) override {
        if (IsInteractable()) onClick.Invoke();
    }
    void Reflect(Fields& f) override {
        f("interactable", interactable);
        // Only the authored bindings are reflected, not listeners added by code.
        f("onClick", onClick.bindings);
    }
};

}  // namespace engine
