#pragma once
#include <imgui.h>

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/ui/ui_layout.h"

namespace engine {
class Dropdown;
class Engine;
class GameObject;
class TextureCache;
}  // namespace engine

namespace app {

// Draws the canvas widgets of the open scenes over the 3D view into an ImGui
// draw list, laid out by their rectangle transforms for the screen's size,
// in their own colours and pictures. Taps reach the widgets through the
// engine's EventSystem, not through here.
class UiPainter {
public:
    UiPainter(engine::TextureCache& textures, ImFont* font);

    // `screen`: the drawable size in pixels, which the layout uses;
    // `display`: the same area in the draw list's units.
    void Draw(engine::Engine& engine, ImDrawList* list, glm::vec2 screen, ImVec2 display);

private:
    struct Box {
        ImVec2 min, max;
        float width() const { return max.x - min.x; }
        float height() const { return max.y - min.y; }
    };
    struct Look {
        float alpha;   // of the canvas groups above
        bool dimmed;   // part of a widget that cannot be used now
        float pixels;  // display units per reference unit of the canvas
    };
    struct OpenList {
        const engine::Dropdown* dropdown;
        engine::ScreenRect control;
        Look look;
    };

    Box ToDisplay(const engine::ScreenRect& rect) const;
    void DrawObject(const engine::GameObject& object, const engine::ScreenRect& rect, const Look& look);
    void DrawImage(const engine::GameObject& object, const Box& box, const Look& look);
    struct Outline {
        ImU32 color;
        float width;  // display units
    };
    void DrawLabel(std::string_view text, const Box& box, float size, ImU32 color, int alignment,
                   Outline outline = {0, 0.0f});
    void DrawSlider(float fill, const Box& box, const Look& look);
    void DrawDropdown(const engine::Dropdown& dropdown, const Box& box, const Look& look);
    void DrawOptionList(const OpenList& open);
    void WrapLines(std::string_view text, float size, float width);

    engine::TextureCache& textures_;
    ImFont* font_;
    ImDrawList* list_ = nullptr;
    glm::vec2 screen_{1.0f};
    glm::vec2 toDisplay_{1.0f};            // display units per screen pixel
    std::vector<std::string_view> lines_;  // reused between labels
    std::vector<OpenList> openLists_;      // drawn last, over everything
};

}  // namespace app
