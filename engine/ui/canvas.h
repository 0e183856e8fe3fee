#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {

// The root of a UI tree. Its children are laid out for a reference screen
// and scaled to the real one, matching width, height or a blend of the two.
class Canvas : public Component {
    HF_COMPONENT(Canvas)
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;  // 0: width, 1: height
    int sortOrder = 0;
    // Drawn over everything, open modal panels included, and first to take
    // taps where it has a widget: what the platform lays over the game, such
    // as an advertisement banner.
    bool overlay = false;

    // Screen pixels per reference unit on a screen of this size.
    float ScaleFor(glm::vec2 screen) const;

    void Reflect(Fields& f) override {
        f("referenceResolution", referenceResolution);
        f("matchWidthOrHeight", matchWidthOrHeight, {0, 1});
        f("sortOrder", sortOrder);
        f("overlay", overlay);
    }
};

}  // namespace engine
