/*
 * Handle sorts SDL's events to handlers that update the state kept here and pass the outcome to
 * engine::Input. Press, Move and Release maintain pointers_, the pointers now down, for the mouse
 * and touches alike, while keys and pads meet in UpdateMoveAxis, which adds them into one move
 * axis. While the pointer is held, mouse motion becomes a look delta and mouse presses go no
 * further. Positions come out right only once SetViewport has given the current sizes, since
 * FromWindow and FromTouch convert with them.
 */
#include "app/desktop/sdl_input.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace app {
namespace {
constexpr int kMouse = engine::Input::kMouseId;
constexpr float kStickReach = 1.3f;   // a press this many radii from the centre grabs the stick
constexpr float kClickSlop = 8.0f;    // pixels a click may wander and still be a click
constexpr float kPadDeadZone = 0.2f;  // worn sticks rest a little off centre

// Sint16 reaches -32768, a little past -1 after the division, hence the clamp. Values beyond the
// dead zone are not stretched: raw 6553 gives 0, raw 6554 gives about 0.2.
float StickValue(Sint16 raw) {
    float v = float(raw) / 32767.0f;
    return std::abs(v) < kPadDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

// Buttons outside this list come back empty, and PadButtonDown drops them.
std::optional<engine::PadButton> PadButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return engine::PadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return engine::PadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return engine::PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return engine::PadButton::North;
        case SDL_CONTROLLER_BUTTON_START:
            return engine::PadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return engine::PadButton::Back;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return engine::PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return engine::PadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return engine::PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return engine::PadButton::Right;
        default:
            return std::nullopt;
    }
}
}  // namespace

void SdlInput::ClosePads() {
    for (const Pad& pad : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    // With the list emptied, the destructor can call this again without closing a controller
    // twice.
    pads_.clear();
}

void SdlInput::SetViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // A zero size counts as one pixel, so the division for scale_ and the one by stickRadius_ in
    // stickInput() never meet a zero. A 1280x720 window with 2560x1440 drawable pixels gives a
    // scale of 2, a stick radius of 172.8 and a centre about 276 pixels in from the left and
    // bottom.
    drawable_ = {float(std::max(drawableWidth, 1)), float(std::max(drawableHeight, 1))};
    scale_ = drawable_ / glm::vec2(float(std::max(windowWidth, 1)), float(std::max(windowHeight, 1)));
    stickRadius_ = 0.12f * std::min(drawable_.x, drawable_.y);
    stickCentre_ = glm::vec2(stickRadius_ * 1.6f);
    engine_.GetSystem<engine::Input>().SetScreenSize(drawable_);
}

// The toggle is seen for one frame only; quit_ is not cleared and stays set once asked for.
void SdlInput::BeginFrame() { fullscreenToggled_ = false; }

// SDL's y grows down from the top, the engine's up from the bottom: at scale 2 and 1440 pixels of
// height, window point (100, 50) becomes (200, 1340).
glm::vec2 SdlInput::FromWindow(int x, int y) const { return {float(x) * scale_.x, drawable_.y - float(y) * scale_.y}; }
// SDL gives touches as fractions of the window, so scale_ plays no part: y 0.25 of 1440 pixels
// lands at 1080.
glm::vec2 SdlInput::FromTouch(float x, float y) const { return {x * drawable_.x, (1.0f - y) * drawable_.y}; }

// The result points into pointers_, so it holds only until the next Press or Release changes the
// list.
SdlInput::Pointer* SdlInput::Find(int id) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
    return it == pointers_.end() ? nullptr : &*it;
}

// kMouse, being negative, doubles as "not found". The test for id >= 0 keeps the mouse's own
// entry, stored with finger 0, from matching a touch whose finger id is 0.
int SdlInput::TouchIdOf(std::int64_t finger) const {
    for (const Pointer& p : pointers_)
        if (p.id >= 0 && p.finger == finger) return p.id;
    return kMouse;
}

// Gives the lowest id not in use: with 0 and 2 down it is 1, and an id is used again once its
// finger lifts.
int SdlInput::FreeTouchId() const {
    int id = 0;
    while (std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; })) ++id;
    return id;
}

void SdlInput::Press(int id, std::int64_t finger, glm::vec2 at) {
    // One pointer at a time steers the stick; a second press in its reach is an ordinary press.
    bool stickFree = std::none_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.steersStick; });
    bool stick = stickFree && !engine_.GetSystem<engine::EventSystem>().IsPointerOverWidget(at) &&
                 glm::length(at - stickCentre_) <= stickRadius_ * kStickReach;
    // Listed before the Move below, which looks the pointer up to set the knob. That Move deflects
    // the stick at the press itself, not at the first motion after it.
    pointers_.push_back({id, finger, at, stick});
    engine_.GetSystem<engine::Input>().PressPointer(id, at);
    if (stick) Move(id, at);
}

void SdlInput::Move(int id, glm::vec2 to) {
    // Passed on even when the pointer is not down, so the engine can follow a mouse that merely
    // hovers.
    engine_.GetSystem<engine::Input>().MovePointer(id, to);
    Pointer* pointer = Find(id);
    if (!pointer) return;
    pointer->position = to;
    if (pointer->steersStick) {
        glm::vec2 offset = to - stickCentre_;
        float length = glm::length(offset);
        // The knob stays on the rim when the finger goes beyond it, keeping its direction: with a
        // radius of 100, an offset of (120, 160) is 200 long and becomes (60, 80).
        stickKnob_ = length > stickRadius_ ? offset * (stickRadius_ / length) : offset;
    }
}

void SdlInput::Release(int id, glm::vec2 at) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
    // A pointer whose press was not taken gets no release either, so the engine sees the two in
    // pairs.
    if (it == pointers_.end()) return;
    if (it->steersStick) stickKnob_ = {0.0f, 0.0f};
    pointers_.erase(it);
    engine_.GetSystem<engine::Input>().ReleasePointer(id, at);
}

// A letter and its arrow share one slot, in the order of keys_. ReleaseKeys relies on this:
// letting go of the four letters clears the arrows too.
void SdlInput::Key(SDL_Keycode key, bool down) {
    int slot = -1;
    switch (key) {
        case SDLK_w:
        case SDLK_UP:
            slot = 0;
            break;
        case SDLK_s:
        case SDLK_DOWN:
            slot = 1;
            break;
        case SDLK_a:
        case SDLK_LEFT:
            slot = 2;
            break;
        case SDLK_d:
        case SDLK_RIGHT:
            slot = 3;
            break;
        default:
            return;
    }
    keys_[slot] = down;
    UpdateMoveAxis();
}

// The keys and a gamepad's stick walk together.
void SdlInput::UpdateMoveAxis() {
    // Opposite keys cancel out. The sum with the pad is not limited here: W together with a stick
    // pushed fully forward gives a y of 2.
    glm::vec2 keys{float(keys_[3]) - float(keys_[2]), float(keys_[0]) - float(keys_[1])};
    engine_.GetSystem<engine::Input>().SetMoveAxis(keys + padMove_);
}

void SdlInput::KeyDown(const SDL_KeyboardEvent& key) {
    // A key held down repeats its event; without this test Escape would press back and F11 would
    // toggle again and again. Key() below may run for repeats, as it only sets the same slot
    // again.
    if (!key.repeat) {
        SDL_Keycode sym = key.keysym.sym;
        auto& input = engine_.GetSystem<engine::Input>();
        // Escape first lets go of a held pointer; only then is it the back key.
        if (sym == SDLK_ESCAPE && pointerHeld_)
            HoldPointer(false);
        else if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK)
            input.PressBack();
        if (sym == SDLK_F11) fullscreenToggled_ = true;
        // SDL's codes for letters are their lower-case ASCII values, so they fit in a char.
        if (sym == SDLK_e || sym == SDLK_q || sym == SDLK_p || sym == SDLK_h || sym == SDLK_i)
            input.PressKey(char(sym));
    }
    Key(key.keysym.sym, true);
}

// Keys held while the window loses focus never see their release.
void SdlInput::ReleaseKeys() {
    for (SDL_Keycode key : {SDLK_w, SDLK_s, SDLK_a, SDLK_d}) Key(key, false);
    HoldPointer(false);
}

void SdlInput::AllowPointerHold(bool allowed) {
    holdAllowed_ = allowed;
    if (!allowed) HoldPointer(false);
}

void SdlInput::HoldPointer(bool hold) {
    // AllowPointerHold(false) may come while nothing is held; SDL is called only when the state
    // changes.
    if (hold == pointerHeld_) return;
    pointerHeld_ = hold;
    SDL_SetRelativeMouseMode(hold ? SDL_TRUE : SDL_FALSE);  // fails harmlessly without a window
}

// The view is whatever no button, slider or other control takes.
bool SdlInput::ClickIsInTheView(glm::vec2 at) {
    // Where nothing is hit the handler is null, the cast gives null as well, and the spot counts
    // as view.
    auto hit = engine_.GetSystem<engine::EventSystem>().Raycast(at);
    return !dynamic_cast<engine::Selectable*>(hit.handler);
}

void SdlInput::MouseDown(const SDL_MouseButtonEvent& button) {
    // While the pointer is held, a click has no place on the screen and is not a press. A press
    // already listed is not added twice.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT || Find(kMouse) || pointerHeld_) return;
    clickFrom_ = FromWindow(button.x, button.y);
    Press(kMouse, 0, clickFrom_);
}

void SdlInput::MouseUp(const SDL_MouseButtonEvent& button) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT || !Find(kMouse)) return;
    glm::vec2 at = FromWindow(button.x, button.y);
    // Only the two ends count, in drawable pixels, not the path between: an end (3, 4) away is 5
    // pixels off and a click, one (6, 8) away is 10 and a drag.
    bool click = glm::length(at - clickFrom_) <= kClickSlop;
    // The engine hears the release before the hold starts, so no press is left open while the
    // mouse turns the view.
    Release(kMouse, at);
    if (click && holdAllowed_ && ClickIsInTheView(at)) HoldPointer(true);
}

void SdlInput::MouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID) return;
    // Held, the mouse reports only how far it moved. The y is turned round and both are scaled to
    // drawable pixels: a move of (10, 5) at scale 2 adds (20, -10).
    if (pointerHeld_)
        engine_.GetSystem<engine::Input>().AddLookDelta(glm::vec2(float(motion.xrel), -float(motion.yrel)) * scale_);
    else
        Move(kMouse, FromWindow(motion.x, motion.y));
}

// A device that SDL cannot open (or a test's made-up one) still counts as
// plugged in under its index, so its events are taken all the same.
void SdlInput::PadAdded(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    SDL_JoystickID id = controller ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) : deviceIndex;
    // SDL counts each opening of a device, so the close gives back the extra one and the listed
    // pad keeps its own.
    if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; })) {
        if (controller) SDL_GameControllerClose(controller);  // SDL also reports those open at start
        return;
    }
    pads_.push_back({id, controller});
    engine_.GetSystem<engine::Input>().SetGamepadConnected(true);
}

// Takes an instance id, where PadAdded takes a device index: SDL's two device events use the same
// field for different numbers.
void SdlInput::PadRemoved(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) return;
    if (it->controller) SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    // All pads write the same padMove_ and padLook_, so the reset waits until none is left.
    if (!pads_.empty()) return;
    // The sticks' last values would otherwise walk and turn on for ever.
    padMove_ = padLook_ = {0.0f, 0.0f};
    UpdateMoveAxis();
    auto& input = engine_.GetSystem<engine::Input>();
    input.SetLookAxis(padLook_);
    input.SetGamepadConnected(false);
}

// An event carries one axis; the other component keeps its last value, so the whole vector is sent
// again. Triggers end in the default case and change nothing.
void SdlInput::PadAxis(const SDL_ControllerAxisEvent& axis) {
    float v = StickValue(axis.value);
    switch (axis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            padMove_.x = v;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            padMove_.y = -v;
            break;  // SDL's y grows downwards
        case SDL_CONTROLLER_AXIS_RIGHTX:
            padLook_.x = v;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            padLook_.y = -v;
            break;
        default:
            return;
    }
    UpdateMoveAxis();
    engine_.GetSystem<engine::Input>().SetLookAxis(padLook_);
}

void SdlInput::PadButtonDown(const SDL_ControllerButtonEvent& button) {
    auto pad = PadButtonOf(button.button);
    if (!pad) return;
    auto& input = engine_.GetSystem<engine::Input>();
    input.PressPad(*pad);
    if (*pad == engine::PadButton::East) input.PressBack();
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN:
            KeyDown(event.key);
            break;
        case SDL_KEYUP:
            Key(event.key.keysym.sym, false);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseKeys();
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            break;
        // Touches arrive as finger events; SDL's mouse copies of them are skipped.
        case SDL_MOUSEBUTTONDOWN:
            MouseDown(event.button);
            break;
        case SDL_MOUSEMOTION:
            MouseMotion(event.motion);
            break;
        case SDL_MOUSEBUTTONUP:
            MouseUp(event.button);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            PadAdded(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            PadRemoved(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            PadAxis(event.caxis);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            PadButtonDown(event.cbutton);
            break;
        case SDL_FINGERDOWN:
            // A finger already listed keeps its id; a second down event for it adds no second
            // pointer.
            if (TouchIdOf(event.tfinger.fingerId) < 0)
                Press(FreeTouchId(), event.tfinger.fingerId, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // Without the id test a finger not in the list would move the mouse's pointer, since
            // kMouse is what TouchIdOf gives for it.
            if (int id = TouchIdOf(event.tfinger.fingerId); id >= 0)
                Move(id, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            // The lookup comes before Release, which drops the finger's entry and frees its id for
            // the next touch.
            if (int id = TouchIdOf(event.tfinger.fingerId); id >= 0)
                Release(id, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        default:
            break;
    }
}

}  // namespace app
