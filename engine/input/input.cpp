/*
 * Keeps the pointer, stick and key state fed in between frames and answers the static readers from
 * the current engine's instance. One-frame presses are stored as the frame count at which they
 * came and read as true when the count is one higher, so nothing has to be cleared. Pointer and
 * back feeds update the state before raising the event, so a listener already reads the new
 * values.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

int Input::touchCount() { return int(Current().touches_.size()); }

Touch Input::GetTouch(int index) {
    auto& touches = Current().touches_;
    if (index < 0 || index >= int(touches.size())) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " is outside the " +
                   std::to_string(touches.size()) + " current touches");
        return {};
    }
    return touches[size_t(index)];
}

glm::vec2 Input::mousePosition() { return Current().mouse_; }
bool Input::mouseHeld() { return Current().mouseHeld_; }
glm::vec2 Input::moveAxis() { return Current().move_; }
// A press at count 41 reads true at 42 and false from 43. The initial -2 matches no count from 0
// up.
bool Input::backPressed() { return Time::frameCount() == Current().backFrame_ + 1; }

bool Input::TakeBack() {
    Input& input = Current();
    // Remembers which press was taken rather than a flag, so a press in a later frame can be taken
    // without any reset.
    if (!backPressed() || input.backTakenFrame_ == input.backFrame_) return false;
    input.backTakenFrame_ = input.backFrame_;
    return true;
}

void Input::PressBack() {
    backFrame_ = Time::frameCount();
    Tell(Fed::Kind::Back);
}

namespace {
constexpr int kPadCodes = 256;  // keys are their character codes, pad buttons follow them
// Characters take 0 to 255 and buttons start at 256, so both share one map without clashing.
int CodeOf(PadButton button) { return kPadCodes + int(button); }
// Where char is signed, going through unsigned char keeps codes above 127 from turning negative.
int CodeOf(char key) { return int(static_cast<unsigned char>(key)); }

glm::vec2 AtMostOne(glm::vec2 axis) {
    float length = glm::length(axis);
    // (1, 1) becomes about (0.71, 0.71); shorter axes pass unchanged, so a half-tilted stick stays
    // half-tilted and zero is never divided.
    return length > 1.0f ? axis / length : axis;
}
}  // namespace

bool Input::padPressed(PadButton button) { return Current().PressedLastFrame(CodeOf(button)); }
bool Input::keyPressed(char key) { return Current().PressedLastFrame(CodeOf(key)); }
glm::vec2 Input::lookAxis() { return Current().look_; }
bool Input::gamepadConnected() { return Current().gamepad_; }

glm::vec2 Input::lookDelta() {
    const Input& input = Current();
    return Time::frameCount() == input.lookDeltaFrame_ + 1 ? input.lookDelta_ : glm::vec2(0.0f);
}

bool Input::PressedLastFrame(int code) const {
    auto it = pressedAt_.find(code);
    return it != pressedAt_.end() && Time::frameCount() == it->second + 1;
}

void Input::PressPad(PadButton button) { pressedAt_[CodeOf(button)] = Time::frameCount(); }
void Input::PressKey(char key) { pressedAt_[CodeOf(key)] = Time::frameCount(); }
void Input::SetLookAxis(glm::vec2 axis) { look_ = AtMostOne(axis); }

void Input::AddLookDelta(glm::vec2 pixels) {
    // The first movement in a new frame restarts the sum and later ones add to it: (3, 0) then (2,
    // 1) gives (5, 1).
    if (lookDeltaFrame_ != Time::frameCount()) lookDelta_ = {0.0f, 0.0f};
    lookDeltaFrame_ = Time::frameCount();
    lookDelta_ += pixels;
}

void Input::SetGamepadConnected(bool connected) { gamepad_ = connected; }

void Input::PressPointer(int pointerId, glm::vec2 position) {
    if (pointerId < 0) {
        mouse_ = position;
        mouseHeld_ = true;
    } else {
        // Pressing an id that is already down replaces its touch, so each finger has one entry.
        std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == pointerId; });
        touches_.push_back({pointerId, position});
    }
    Tell(Fed::Kind::Press, pointerId, position);
}

void Input::MovePointer(int pointerId, glm::vec2 position) {
    if (pointerId < 0) mouse_ = position;
    // A move for a finger that isn't down changes no touch but is still raised.
    for (auto& t : touches_)
        if (t.fingerId == pointerId) t.position = position;
    Tell(Fed::Kind::Move, pointerId, position);
}

void Input::ReleasePointer(int pointerId, glm::vec2 position) {
    if (pointerId < 0) {
        mouse_ = position;
        mouseHeld_ = false;
    } else {
        // Later touches shift down, so only fingerId, not the index, follows a finger across
        // frames.
        std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == pointerId; });
    }
    Tell(Fed::Kind::Release, pointerId, position);
}

void Input::SetMoveAxis(glm::vec2 axis) { move_ = AtMostOne(axis); }

void Input::SetScreenSize(glm::vec2 size) {
    // Stored first so that a listener asking for screenSize gets the new size.
    screenSize_ = size;
    resized.Raise(size);
}

}  // namespace engine
