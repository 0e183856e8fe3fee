/*
 * Paints the engine's widgets into an ImGui draw list. Draw walks the objects in drawing order,
 * turns each layout rectangle into a box in display units, and hands it on with a Look that
 * carries opacity, dimming and text scale. Expanded dropdowns are only noted on the way and their
 * lists painted after the walk, so that they cover the other widgets. Draw sets list_, screen_ and
 * toDisplay_ first, and the helpers rely on them, so they work only within a Draw call.
 */
#include "app/desktop/ui_painter.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace app {
namespace {
constexpr float kDimmedShade = 0.55f, kDimmedAlpha = 0.7f;
// The directions a text's outline is drawn in, under the letters: the four
// diagonals ring a letter as the eight directions do, at half the fill,
// which the software renderer pays for with every label.
const ImVec2 kRim[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// Clamps before rounding to the nearest byte, so a channel above 1 stays at 255 and does not spill
// into its neighbour. White dimmed becomes 140 in each colour channel, and its alpha falls as
// well.
ImU32 ToImColor(const engine::Color& c, float alpha, bool dimmed) {
    float shade = dimmed ? kDimmedShade : 1.0f;
    float a = c.a * alpha * (dimmed ? kDimmedAlpha : 1.0f);
    auto byte = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r * shade), byte(c.g * shade), byte(c.b * shade), byte(a));
}

// Carries the texture's number in ImGui's handle, widened to a pointer's size before the cast.
ImTextureID TextureId(const engine::Texture& texture) {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture.id));
}

// Like GetComponents, without a list made for every widget every frame.
template <class T, class Fn>
void ForEachEnabled(const engine::GameObject& object, Fn&& fn) {
    for (const auto& component : object.components())
        if (auto* t = dynamic_cast<const T*>(component.get()); t && t->enabled()) fn(*t);
}

// A widget's parts (its own graphic, its caption child) grey out with it.
bool Dimmed(const engine::GameObject& object) {
    // The object is asked before its parent and the first enabled selectable decides, so a control
    // inside another follows its own state. Grandparents are not asked.
    const engine::GameObject* parent = object.parent();
    for (const engine::GameObject* o : {&object, parent})
        if (o)
            for (const auto& component : o->components())
                if (auto* selectable = dynamic_cast<const engine::Selectable*>(component.get());
                    selectable && selectable->enabled())
                    return !selectable->IsInteractable();
    return false;
}
}  // namespace

UiPainter::UiPainter(engine::TextureCache& textures, ImFont* font) : textures_(textures), font_(font) {}

// The y axis turns over, so the rectangle's top edge, max.y, gives the box's min.y. With a screen
// 1440 high shown at 720, y from 100 to 300 becomes 570 to 670.
UiPainter::Box UiPainter::ToDisplay(const engine::ScreenRect& rect) const {
    return {{rect.min.x * toDisplay_.x, (screen_.y - rect.max.y) * toDisplay_.y},
            {rect.max.x * toDisplay_.x, (screen_.y - rect.min.y) * toDisplay_.y}};
}

void UiPainter::Draw(engine::Engine& engine, ImDrawList* list, glm::vec2 screen, ImVec2 display) {
    // Also guards the division by screen below.
    if (!list || screen.x <= 0 || screen.y <= 0) return;
    list_ = list;
    screen_ = screen;
    toDisplay_ = glm::vec2(display.x, display.y) / screen;
    openLists_.clear();
    for (engine::GameObject* object : engine::UiDrawOrder(engine)) {
        auto rect = engine::LayoutRect(*object, screen);
        const engine::Canvas* canvas = engine::CanvasOf(*object);
        if (!rect || !canvas) continue;
        // The last value takes font sizes to display units: a canvas scale of 1.5 at half display
        // size draws a 24 font at 18.
        Look look{engine::EffectiveGroup(*object).alpha, Dimmed(*object), canvas->ScaleFor(screen) * toDisplay_.y};
        // A wholly faded object is skipped here, before its open list could be noted.
        if (look.alpha > 0.0f) DrawObject(*object, *rect, look);
    }
    // The entries point at live dropdowns, so they are used within this call and cleared at the
    // start of the next.
    for (const OpenList& open : openLists_) DrawOptionList(open);
}

void UiPainter::DrawObject(const engine::GameObject& object, const engine::ScreenRect& rect, const Look& look) {
    // What is drawn later lies on top: image, then text, slider and dropdown.
    Box box = ToDisplay(rect);
    DrawImage(object, box, look);
    ForEachEnabled<engine::Text>(object, [&](const engine::Text& text) {
        // The rim takes the group's opacity but is not dimmed. With letters at alpha 0.5, a rim of
        // 0.8 is drawn at 0.4.
        engine::Color rim = text.outlineColor;
        rim.a *= text.color.a;  // fades with its letters
        DrawLabel(text.text, box, text.fontSize * look.pixels, ToImColor(text.color, look.alpha, look.dimmed),
                  int(text.alignment), {ToImColor(rim, look.alpha, false), text.outlineWidth * look.pixels});
    });
    ForEachEnabled<engine::Slider>(
        object, [&](const engine::Slider& slider) { DrawSlider(slider.normalizedValue(), box, look); });
    ForEachEnabled<engine::Dropdown>(object, [&](const engine::Dropdown& dropdown) {
        DrawDropdown(dropdown, box, look);
        // Keeps the engine's rectangle, not the box, because OptionRect works from it before
        // ToDisplay converts the result.
        if (dropdown.expanded()) openLists_.push_back({&dropdown, rect, look});
    });
}

void UiPainter::DrawImage(const engine::GameObject& object, const Box& box, const Look& look) {
    ForEachEnabled<engine::Image>(object, [&](const engine::Image& image) {
        ImU32 color = ToImColor(image.color, look.alpha, look.dimmed);
        float fill = image.type == engine::ImageType::Filled ? image.fillAmount() : 1.0f;
        // Leaves before the sprite is asked for, so an invisible image does not reach the texture
        // cache.
        if (fill <= 0.0f || (color >> IM_COL32_A_SHIFT) == 0) return;
        // Filling runs from the left: a box 200 wide at 0.25 is drawn 50 wide. The texture's width
        // is cut by the same factor below, so the picture is cropped, not squeezed.
        ImVec2 max{box.min.x + box.width() * fill, box.max.y};
        if (image.sprite.empty()) {
            list_->AddRectFilled(box.min, max, color);
        } else {
            // The texture's first row is the picture's top.
            const glm::vec4& uv = image.uvRect;
            // uvRect is x, y, width and height from the bottom: (0, 0, 1, 0.5), the lower half,
            // gives v from 0.5 to 1.
            list_->AddImage(TextureId(textures_.GetSprite(image.sprite)), box.min, max, {uv.x, 1.0f - uv.y - uv.w},
                            {uv.x + uv.z * fill, 1.0f - uv.y}, color);
        }
    });
}

// Fills lines_ with views into the text, not copies, so the text must outlive their use. A width
// of zero or less breaks at newlines only.
void UiPainter::WrapLines(std::string_view text, float size, float width) {
    lines_.clear();
    float scale = size / font_->FontSize;
    while (true) {
        size_t end = text.find('\n');
        std::string_view paragraph = text.substr(0, end);
        const char* at = paragraph.data();
        const char* stop = at + paragraph.size();
        // Runs once even for an empty paragraph, so a blank line keeps its height: "a", two
        // newlines and "b" make three lines.
        do {
            const char* wrap = width > 0 ? font_->CalcWordWrapPositionA(scale, at, stop, width) : stop;
            // At least one byte is taken, or the loop would never end; the min keeps an empty
            // paragraph within its bounds.
            if (wrap == at) wrap = std::min(stop, at + 1);  // a word wider than the box
            std::string_view line(at, size_t(wrap - at));
            while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
            // Stored without its trailing spaces, so that centring and right alignment measure the
            // words alone.
            lines_.push_back(line);
            at = wrap;
            while (at < stop && *at == ' ') ++at;
        } while (at < stop);
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
    }
}

void UiPainter::DrawLabel(std::string_view text, const Box& box, float size, ImU32 color, int alignment,
                          Outline outline) {
    if (text.empty() || !font_ || size <= 0.5f) return;
    WrapLines(text, size, box.width());
    // Alignments count row by row: 3 is row 1, column 0, and 5 is row 1, column 2.
    int row = alignment / 3, column = alignment % 3;  // upper/middle/lower, left/centre/right
    float lineHeight = size * 1.15f;
    float block = lineHeight * float(lines_.size());
    // In a box from 100 to 200, two lines at size 20 are 23 high each and 46 together: they start
    // at 100, 127 or 154. A block taller than its box runs over both edges when centred.
    float y = row == 0 ? box.min.y : row == 1 ? (box.min.y + box.max.y - block) * 0.5f : box.max.y - block;
    for (std::string_view line : lines_) {
        const char* begin = line.data();
        const char* end = begin + line.size();
        float width = font_->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end).x;
        float x = column == 0 ? box.min.x : column == 1 ? (box.min.x + box.max.x - width) * 0.5f : box.max.x - width;
        // The spare line height is split evenly above and below the letters.
        ImVec2 at{x, y + (lineHeight - size) * 0.5f};
        if (outline.width > 0.0f && (outline.color >> IM_COL32_A_SHIFT) != 0)
            for (ImVec2 step : kRim)
                list_->AddText(font_, size, {at.x + step.x * outline.width, at.y + step.y * outline.width},
                               outline.color, begin, end);
        list_->AddText(font_, size, at, color, begin, end);
        y += lineHeight;
    }
}

void UiPainter::DrawSlider(float fill, const Box& box, const Look& look) {
    float h = box.height();
    float midY = (box.min.y + box.max.y) * 0.5f;
    // Sizes follow the box's height: at 40 the track is 12 thick and the knob has a radius of 14.
    // The knob's centre runs from edge to edge, so at either end half of it lies outside the box.
    ImVec2 trackMin{box.min.x, midY - h * 0.15f}, trackMax{box.max.x, midY + h * 0.15f};
    float rounding = h * 0.15f;
    list_->AddRectFilled(trackMin, trackMax, ToImColor({0.12f, 0.12f, 0.14f, 0.9f}, look.alpha, look.dimmed), rounding);
    float x = box.min.x + box.width() * std::clamp(fill, 0.0f, 1.0f);
    engine::Color lit{0.85f, 0.78f, 0.62f, 1.0f};
    list_->AddRectFilled(trackMin, {x, trackMax.y}, ToImColor(lit, look.alpha, look.dimmed), rounding);
    list_->AddCircleFilled({x, midY}, h * 0.35f, ToImColor({0.95f, 0.93f, 0.9f, 1.0f}, look.alpha, look.dimmed), 24);
}

void UiPainter::DrawDropdown(const engine::Dropdown& dropdown, const Box& box, const Look& look) {
    ImU32 ink = ToImColor(engine::Color::White(), look.alpha, look.dimmed);
    float size = box.height() * 0.5f;
    // With captionText set, no caption is written here. A value past the end of the options, as
    // with an empty list, leaves only the arrow.
    if (!dropdown.captionText && dropdown.value() < int(dropdown.options.size())) {
        // The right side is kept free for the arrow: in a box 40 high it takes 30, and the arrow
        // spans 13 to 27 from the edge.
        Box caption{{box.min.x + size * 0.5f, box.min.y}, {box.max.x - size * 1.5f, box.max.y}};
        DrawLabel(dropdown.options[size_t(dropdown.value())], caption, size, ink, 3 /* MiddleLeft */);
    }
    // The arrow that says it opens.
    float cx = box.max.x - size, cy = (box.min.y + box.max.y) * 0.5f, r = size * 0.35f;
    list_->AddTriangleFilled({cx - r, cy - r * 0.5f}, {cx + r, cy - r * 0.5f}, {cx, cy + r * 0.6f}, ink);
}

// Takes the control's opacity but draws undimmed. The options follow the list's order, each placed
// by its index from the control's rectangle.
void UiPainter::DrawOptionList(const OpenList& open) {
    const engine::Dropdown& dropdown = *open.dropdown;
    for (int i = 0; i < int(dropdown.options.size()); ++i) {
        Box box = ToDisplay(engine::Dropdown::OptionRect(open.control, i));
        bool chosen = i == dropdown.value();
        engine::Color back =
            chosen ? engine::Color{0.32f, 0.3f, 0.28f, 0.97f} : engine::Color{0.1f, 0.1f, 0.12f, 0.97f};
        list_->AddRectFilled(box.min, box.max, ToImColor(back, open.look.alpha, false));
        list_->AddRect(box.min, box.max, ToImColor({1, 1, 1, 0.25f}, open.look.alpha, false));
        float size = box.height() * 0.5f;
        // There is no arrow here, so the caption may run to the right edge.
        Box caption{{box.min.x + size * 0.5f, box.min.y}, box.max};
        DrawLabel(dropdown.options[size_t(i)], caption, size, ToImColor(engine::Color::White(), open.look.alpha, false),
                  3 /* MiddleLeft */);
    }
}

}  // namespace app
