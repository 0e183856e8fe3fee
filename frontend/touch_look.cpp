#include "frontend/touch_look.h"

#include "engine/control/first_person_controller.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/ui_layout.h"
#include "game/settings.h"

void FixedTouchField::OnPointerDown(const engine::PointerEvent& e) {
    Pressed = true;
    PointerId = e.pointerId;
    PointerOld = e.position;
}

void FixedTouchField::OnDisable() {
    Pressed = false;
    TouchDist = {0.0f, 0.0f};
}

// A touch is found by its id: the list index of a finger changes as soon as
// a finger that landed before it lifts.
bool FixedTouchField::PointerPosition(glm::vec2& at) const {
    if (PointerId < 0) {
        at = engine::Input::mousePosition();
        return true;
    }
    for (int i = 0, n = engine::Input::touchCount(); i < n; ++i) {
        engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.fingerId == PointerId) {
            at = touch.position;
            return true;
        }
    }
    return false;
}

void FixedTouchField::Update() {
    glm::vec2 at;
    if (Pressed && !PointerPosition(at)) Pressed = false;  // lifted without a release reaching us
    if (!Pressed) {
        TouchDist = {0.0f, 0.0f};
        return;
    }
    TouchDist = at - PointerOld;
    PointerOld = at;
}

namespace {
constexpr float kStickLookSpeed = 700.0f;  // pixels a second for a gamepad stick pushed to its rim
}  // namespace

void MyScripts::Awake() { controller_ = gameObject().GetComponent<engine::FirstPersonController>(); }

// A panel that owns the screen holds the view still, even under a finger
// that was already turning it.
void MyScripts::Update() {
    if (!TouchField || !controller_ || engine::TopModal(engine::Engine::current())) return;
    const GameSettings& settings = GameSettings::Current();
    glm::vec2 look = TouchField->TouchDist + engine::Input::lookDelta() +
                     engine::Input::lookAxis() * (kStickLookSpeed * engine::Time::unscaledDeltaTime());
    look *= settings.lookSensitivity;
    if (settings.invertLook) look.y = -look.y;
    controller_->lookInput = look;
}
