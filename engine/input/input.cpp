#include "engine/input/input.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"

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
bool Input::backPressed() { return Time::frameCount() == Current().backFrame_ + 1; }

void Input::PressBack() {
    backFrame_ = Time::frameCount();
    Tell(Fed::Kind::Back);
}

void Input::PressPointer(int pointerId, glm::vec2 position) {
    if (pointerId < 0) {
        mouse_ = position;
        mouseHeld_ = true;
    } else {
        std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == pointerId; });
        touches_.push_back({pointerId, position});
    }
    Tell(Fed::Kind::Press, pointerId, position);
    Engine::current().GetSystem<EventSystem>().PointerDown(pointerId, position);
}

void Input::MovePointer(int pointerId, glm::vec2 position) {
    if (pointerId < 0) mouse_ = position;
    for (auto& t : touches_)
        if (t.fingerId == pointerId) t.position = position;
    Tell(Fed::Kind::Move, pointerId, position);
    Engine::current().GetSystem<EventSystem>().PointerMove(pointerId, position);
}

void Input::ReleasePointer(int pointerId, glm::vec2 position) {
    if (pointerId < 0) {
        mouse_ = position;
        mouseHeld_ = false;
    } else {
        std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == pointerId; });
    }
    Tell(Fed::Kind::Release, pointerId, position);
    Engine::current().GetSystem<EventSystem>().PointerUp(pointerId, position);
}

void Input::SetMoveAxis(glm::vec2 axis) {
    float length = glm::length(axis);
    move_ = length > 1.0f ? axis / length : axis;
}

void Input::SetScreenSize(glm::vec2 size) { Engine::current().GetSystem<EventSystem>().screenSize = size; }

}  // namespace engine
