#pragma once
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {

// Something drawn on a canvas; a raycast target also catches taps, which go
// to the nearest pointer handler on it or above it.
class Graphic : public Component {
public:
    bool takesFrameCalls() const override { return false; }
    Color color = Color::White();
    bool raycastTarget = true;

    void Reflect(Fields& f) override {
        f("color", color);
        f("raycastTarget", raycastTarget);
    }
};

}  // namespace engine
