#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class Engine;
class GameObject;

// A rectangle in screen pixels, origin at the bottom left, y growing up, as
// the pointer positions are.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // Sharing more than an edge.
    bool Overlaps(const ScreenRect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

// Where a UI object lies on a screen of this size: its RectTransform laid
// out within its parents' up to the canvas, scaled by the canvas. Nothing
// for an object outside any canvas.
std::optional<ScreenRect> LayoutRect(const GameObject& object, glm::vec2 screen);
Canvas* CanvasOf(const GameObject& object);
// Inside an overlay canvas, drawn over the modal panels.
bool OnOverlay(const GameObject& object);

// The canvas groups above and on an object combined: alpha multiplies,
// interactable and blocksRaycasts hold only when every group allows them.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState EffectiveGroup(const GameObject& object);

// Every active object under a canvas of the open and the persistent scene,
// in drawing order: canvases by sort order, then parents before children;
// open modal panels (Modal) after them, in the order they opened; overlay
// canvases last, over everything.
std::vector<GameObject*> UiDrawOrder(Engine& engine);
// The open modal panel on top, which alone takes taps; null when none shows.
GameObject* TopModal(Engine& engine);

}  // namespace engine
