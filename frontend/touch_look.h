#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/pointer_handler.h"

namespace engine {
class FirstPersonController;
}

// The look area: the drag, in screen pixels, of the pointer that pressed it,
// measured over the current frame.
class FixedTouchField : public engine::Component, public engine::PointerHandler {
    HF_COMPONENT(FixedTouchField)
public:
    glm::vec2 TouchDist{0.0f};
    glm::vec2 PointerOld{0.0f};
    int PointerId = 0;  // touches count from 0, the mouse is negative
    bool Pressed = false;

    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent&) override { Pressed = false; }

private:
    // Where the pressing pointer is now; false once its finger has gone.
    bool PointerPosition(glm::vec2& at) const;
};

// Turns the first-person view on its object by the look area's drag.
class MyScripts : public engine::Component {
    HF_COMPONENT(MyScripts)
public:
    FixedTouchField* TouchField = nullptr;

    void Awake() override;
    void Update() override;
    void Reflect(engine::Fields& f) override { f("TouchField", TouchField); }

private:
    engine::FirstPersonController* controller_ = nullptr;
};
