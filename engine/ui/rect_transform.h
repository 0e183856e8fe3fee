#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {

// A UI object's rectangle relative to its parent's: anchors as fractions of
// the parent, a size added to the anchored span and an offset of the pivot,
// in the canvas's reference units, as in the common engines.
class RectTransform : public Component {
    HF_COMPONENT(RectTransform)
public:
    bool takesFrameCalls() const override { return false; }
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    void Reflect(Fields& f) override {
        f("anchorMin", anchorMin);
        f("anchorMax", anchorMax);
        f("pivot", pivot);
        f("anchoredPosition", anchoredPosition);
        f("sizeDelta", sizeDelta);
    }
};

}  // namespace engine
