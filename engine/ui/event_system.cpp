/*
 * Routes each pointer from press to release to one widget's handler. A press is raycast through
 * the UI in reverse drawing order, and the handler found is kept in presses_ under the pointer's
 * id; moves and the release then go to that handler wherever the pointer has gone. Stored handlers
 * may dangle, so each is looked up in the live UI before it is called. Layout and drawing order
 * are worked out afresh for every query, so widgets that moved are hit where they now stand.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout.h"

namespace engine {

namespace {
// A cross-cast between two unrelated bases, hence dynamic; null for a component that takes no
// pointer events.
PointerHandler* AsHandler(Component* c) { return dynamic_cast<PointerHandler*>(c); }

// Up to `top`, when a modal panel owns the taps.
Component* HandlerAbove(GameObject* object, const GameObject* top) {
    // `top` itself is still searched before the walk ends; a null `top` lets it run to the root.
    for (GameObject* o = object; o; o = o == top ? nullptr : o->parent())
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && AsHandler(c.get())) return c.get();
    return nullptr;
}

bool IsInside(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// Only the object's own rectangle counts: a child reaching outside its parent still catches taps
// there.
bool CatchesAt(const GameObject& object, glm::vec2 position, glm::vec2 screen) {
    bool target = false;
    for (auto* g : object.GetComponents<Graphic>()) target = target || (g->enabled() && g->raycastTarget);
    if (!target || !EffectiveGroup(object).blocksRaycasts) return false;
    auto rect = LayoutRect(object, screen);
    return rect && rect->Contains(position);
}
}  // namespace

// Both live as long as the engine, so the subscriptions need no undoing.
EventSystem::EventSystem() {
    // The size is read once here because the subscription reports only later changes.
    Input& input = Engine::current().GetSystem<Input>();
    screenSize = input.screenSize();
    input.fed.Subscribe(this, &EventSystem::Take);
    input.resized.Subscribe([this](glm::vec2 size) { screenSize = size; });
}

void EventSystem::Take(const Input::Fed& fed) {
    switch (fed.kind) {
        case Input::Fed::Kind::Press:
            PointerDown(fed.pointerId, fed.position);
            break;
        case Input::Fed::Kind::Move:
            PointerMove(fed.pointerId, fed.position);
            break;
        case Input::Fed::Kind::Release:
            PointerUp(fed.pointerId, fed.position);
            break;
        case Input::Fed::Kind::Back:
            break;
    }
}

EventSystem::Hit EventSystem::Raycast(glm::vec2 position) {
    auto order = UiDrawOrder(Engine::current());
    GameObject* modal = TopModal(Engine::current());
    // Overlays come first; then the top modal's tree, drawn last of the rest:
    // below it nothing takes a tap, and a tap it has no widget for is swallowed.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        bool overlay = OnOverlay(**it);
        // Modal trees follow the ordinary canvases in the order, so the first object outside the
        // top one means that all the rest lie below it.
        if (!overlay && modal && !IsInside(**it, *modal)) break;
        if (CatchesAt(**it, position, screenSize)) return {*it, HandlerAbove(*it, overlay ? nullptr : modal)};
    }
    // With a modal open, a miss still names it as the target, so IsPointerOverWidget is true
    // across the whole screen; without one both fields are null.
    return {modal, nullptr};
}

PointerEvent EventSystem::EventFor(Component& handler, int pointerId, glm::vec2 position) {
    PointerEvent e{pointerId, position, {}};
    // This is the handler's rectangle, not that of the graphic hit, which may be a smaller child.
    // Without a canvas it keeps its default.
    if (auto rect = LayoutRect(handler.gameObject(), screenSize)) e.rect = *rect;
    return e;
}

// An open list takes the next press wherever it lands: on an entry it
// picks it, elsewhere it closes.
bool EventSystem::CloseOpenDropdowns(glm::vec2 position) {
    bool any = false;
    for (GameObject* o : UiDrawOrder(Engine::current()))
        for (auto* d : o->GetComponents<Dropdown>())
            if (d->expanded()) {
                any = true;
                if (auto rect = LayoutRect(*o, screenSize))
                    d->PickAt(position, *rect);
                else
                    d->Hide();
            }
    return any;
}

void EventSystem::PointerDown(int pointerId, glm::vec2 position) {
    PointerUp(pointerId, position);  // a press never left unreleased
    // No press is recorded here, so the matching release raises no click that could open the list
    // again.
    if (CloseOpenDropdowns(position)) return;
    Component* handler = Raycast(position).handler;
    if (!handler) return;
    // Recorded before the callback, which may unload the scene and so clear the list.
    presses_.push_back({pointerId, handler});
    AsHandler(handler)->OnPointerDown(EventFor(*handler, pointerId, position));
}

void EventSystem::PointerMove(int pointerId, glm::vec2 position) {
    for (size_t i = 0; i < presses_.size(); ++i) {
        if (presses_[i].pointerId != pointerId) continue;
        Component* handler = presses_[i].handler;
        if (StillThere(handler)) AsHandler(handler)->OnDrag(EventFor(*handler, pointerId, position));
        // Returning straight after the callback keeps the loop off a list the callback may have
        // changed.
        return;
    }
}

void EventSystem::PointerUp(int pointerId, glm::vec2 position) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointerId == pointerId; });
    if (it == presses_.end()) return;
    Component* handler = it->handler;
    // Erased before any callback runs, since a callback may change the list and invalidate the
    // iterator.
    presses_.erase(it);
    if (!StillThere(handler)) return;
    PointerEvent e = EventFor(*handler, pointerId, position);
    AsHandler(handler)->OnPointerUp(e);
    // The raycast runs after OnPointerUp, so a handler that hid itself there gets no click. Only
    // addresses are compared, which is harmless even for a destroyed handler.
    if (Raycast(position).handler == handler) AsHandler(handler)->OnPointerClick(e);
}

// The pressed widget may have been hidden or destroyed since the press.
bool EventSystem::StillThere(const Component* handler) {
    for (GameObject* o : UiDrawOrder(Engine::current()))
        for (auto& c : o->components())
            if (c.get() == handler) return c->isActiveAndEnabled();
    return false;
}

}  // namespace engine

namespace engine {

bool EventSystem::TapReaches(GameObject& widget) {
    if (!widget.activeInHierarchy()) return false;
    auto rect = LayoutRect(widget, screenSize);
    if (!rect) return false;
    // Tests the centre: corners (100, 50) and (300, 110) give (200, 80). A label drawn there does
    // no harm if its nearest handler is on the widget, but a handler on a parent does not count.
    Hit hit = Raycast((rect->min + rect->max) * 0.5f);
    return hit.handler && &hit.handler->gameObject() == &widget;
}

bool EventSystem::PressAsTapped(GameObject& object) {
    auto* button = object.GetComponent<Button>();
    if (!button || !button->IsInteractable() || !TapReaches(object)) return false;
    // Raises the event directly, without pointer callbacks or an entry in presses_, so a real
    // press in progress is undisturbed.
    button->onClick.Invoke();
    return true;
}

}  // namespace engine
