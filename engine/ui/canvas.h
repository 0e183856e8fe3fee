#pragma once
#include <glm/glm.hpp>
#include <vector>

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

    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // Every canvas there is, in no order: canvases are few and scenes large,
    // so the UI looks here each frame instead of through the scenes.
    static const std::vector<Canvas*>& All();
    // Its widgets take taps only once an event system listens to the input.
    void Awake() override;

    // Screen pixels per reference unit on a screen of this size.
    float ScaleFor(glm::vec2 screen) const;
    bool takesFrameCalls() const override { return false; }

    void Reflect(Fields& f) override {
        f("referenceResolution", referenceResolution);
        f("matchWidthOrHeight", matchWidthOrHeight, {0, 1});
        f("sortOrder", sortOrder);
        f("overlay", overlay);
    }
};

}  // namespace engine
