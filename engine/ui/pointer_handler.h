#pragma once
#include <glm/glm.hpp>

#include "engine/ui/ui_layout.h"

namespace engine {

// One pointer's event: touches count from 0, the mouse is negative.
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};  // screen pixels from the bottom left
    ScreenRect rect;           // the handler's own rectangle on this screen
};

// A component that takes pointer events from the widgets it covers.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Released over the object it was pressed on.
    virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace engine
