#pragma once
#include <array>
#include <string>
#include <utility>

#include "engine/core/enum_names.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
constexpr auto EnumEntries(TextAnchor) {
    using enum TextAnchor;
    return std::array{
        std::pair{UpperLeft, "UpperLeft"},       std::pair{UpperCenter, "UpperCenter"},
        std::pair{UpperRight, "UpperRight"},     std::pair{MiddleLeft, "MiddleLeft"},
        std::pair{MiddleCenter, "MiddleCenter"}, std::pair{MiddleRight, "MiddleRight"},
        std::pair{LowerLeft, "LowerLeft"},       std::pair{LowerCenter, "LowerCenter"},
        std::pair{LowerRight, "LowerRight"},
    };
}

// A text label; the size is in the canvas's reference units.
class Text : public Graphic {
    HF_COMPONENT(Text)
public:
    std::string text;
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // A dark rim round the letters keeps them readable over a bright wall
    // or a lit tile; a width of 0 draws none.
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.85f};
    float outlineWidth = 2.0f;  // reference units

    Text() { raycastTarget = false; }  // labels let taps through to their button

    void Reflect(Fields& f) override {
        Graphic::Reflect(f);
        f("text", text);
        f("fontSize", fontSize, {1, 1000});
        f("alignment", alignment);
        f("outlineColor", outlineColor);
        f("outlineWidth", outlineWidth, {0, 20});
    }
};

}  // namespace engine
