#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/modal.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

Canvas::Canvas() { Canvases().push_back(this); }
Canvas::~Canvas() { std::erase(Canvases(), this); }
const std::vector<Canvas*>& Canvas::All() { return Canvases(); }
void Canvas::Awake() { Engine::current().GetSystem<EventSystem>(); }

float Canvas::ScaleFor(glm::vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // A log blend, so halfway between the two is the geometric mean.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    return std::exp2(w + (h - w) * matchWidthOrHeight);
}

Canvas* CanvasOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

bool OnOverlay(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->overlay) return true;
    return false;
}

namespace {
// The rectangle in canvas units, y up, origin at the canvas's bottom left.
ScreenRect Local(const GameObject& object, const Canvas& canvas, glm::vec2 canvasSize) {
    if (&object == &canvas.gameObject() || !object.parent()) return {{0, 0}, canvasSize};
    ScreenRect parent = Local(*object.parent(), canvas, canvasSize);
    const RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) return parent;
    glm::vec2 span = parent.size();
    glm::vec2 anchorLo = parent.min + span * rt->anchorMin;
    glm::vec2 anchorHi = parent.min + span * rt->anchorMax;
    glm::vec2 size = (anchorHi - anchorLo) + rt->sizeDelta;
    // The transform's own offset moves the rectangle too, so animations of
    // the local position slide widgets in and out.
    glm::vec2 offset = rt->anchoredPosition + glm::vec2(object.transform().localPosition);
    glm::vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * rt->pivot + offset;
    glm::vec2 lo = pivotAt - size * rt->pivot;
    return {lo, lo + size};
}
}  // namespace

std::optional<ScreenRect> LayoutRect(const GameObject& object, glm::vec2 screen) {
    const Canvas* canvas = CanvasOf(object);
    if (!canvas) return std::nullopt;
    float scale = canvas->ScaleFor(screen);
    ScreenRect r = Local(object, *canvas, screen / scale);
    return ScreenRect{r.min * scale, r.max * scale};
}

GroupState EffectiveGroup(const GameObject& object) {
    GroupState state;
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            state.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            state.interactable = state.interactable && g->interactable;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        }
    return state;
}

namespace {
Modal* OpenModal(const GameObject& object) {
    auto* modal = object.GetComponent<Modal>();
    return modal && modal->isActiveAndEnabled() ? modal : nullptr;
}

// An active tree in drawing order; with `lifted`, the open modal panels in
// it are set aside there instead, to be drawn over everything.
void CollectActive(GameObject& object, std::vector<GameObject*>& out, std::vector<Modal*>* lifted) {
    if (!object.activeInHierarchy()) return;
    if (Modal* modal = lifted ? OpenModal(object) : nullptr) {
        lifted->push_back(modal);
        return;
    }
    out.push_back(&object);
    for (auto& child : object.children()) CollectActive(*child, out, lifted);
}

// A canvas inside another is drawn with its parent's tree.
bool IsRootCanvas(const Canvas& canvas) {
    const GameObject* parent = canvas.gameObject().parent();
    return canvas.enabled() && !(parent && CanvasOf(*parent));
}

// Where an object stands in a walk of the open scene, then of the lasting
// one, parents before children: the order canvases of one sort order keep.
std::vector<size_t> PlaceInScenes(Engine& engine, const GameObject& object) {
    std::vector<size_t> place;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const auto& siblings = o->parent() ? o->parent()->children() : o->scene()->roots();
        auto at = std::find_if(siblings.begin(), siblings.end(), [&](auto& s) { return s.get() == o; });
        place.push_back(size_t(at - siblings.begin()));
    }
    place.push_back(object.scene() == &engine.activeScene() ? 0 : 1);
    std::reverse(place.begin(), place.end());
    return place;
}

std::vector<Canvas*> RootCanvases(Engine& engine, bool overlay) {
    std::vector<std::pair<std::vector<size_t>, Canvas*>> placed;
    for (Canvas* c : Canvas::All()) {
        if (!c->isActiveAndEnabled()) continue;  // also those not on an object yet
        const GameObject& object = c->gameObject();
        const Scene* scene = object.scene();
        if ((scene == &engine.activeScene() || scene == &engine.persistentScene()) && object.activeInHierarchy() &&
            IsRootCanvas(*c) && c->overlay == overlay)
            placed.emplace_back(PlaceInScenes(engine, object), c);
    }
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        if (a.second->sortOrder != b.second->sortOrder) return a.second->sortOrder < b.second->sortOrder;
        return a.first < b.first;
    });
    std::vector<Canvas*> canvases;
    for (auto& [place, canvas] : placed) canvases.push_back(canvas);
    return canvases;
}

// The canvases' trees without their open modals, which come back in the
// order they were opened.
std::vector<Modal*> CollectCanvases(Engine& engine, std::vector<GameObject*>& order) {
    std::vector<Modal*> modals;
    for (Canvas* c : RootCanvases(engine, false)) CollectActive(c->gameObject(), order, &modals);
    std::stable_sort(modals.begin(), modals.end(), [](Modal* a, Modal* b) { return a->openedAt() < b->openedAt(); });
    return modals;
}
}  // namespace

std::vector<GameObject*> UiDrawOrder(Engine& engine) {
    std::vector<GameObject*> order;
    for (Modal* modal : CollectCanvases(engine, order)) CollectActive(modal->gameObject(), order, nullptr);
    for (Canvas* c : RootCanvases(engine, true)) CollectActive(c->gameObject(), order, nullptr);
    return order;
}

GameObject* TopModal(Engine& engine) {
    std::vector<GameObject*> order;
    auto modals = CollectCanvases(engine, order);
    return modals.empty() ? nullptr : &modals.back()->gameObject();
}

}  // namespace engine
