#include "engine/automation/input_recorder.h"

#include <cmath>
#include <utility>

#include "engine/automation/player_control.h"
#include "engine/control/first_person_controller.h"
#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {
// Rounded down, so a step never plays a frame before its moment.
double Seconds(float t) { return std::floor(double(t) * 1e4) / 1e4; }
double Rounded(float v) { return std::round(double(v) * 1e3) / 1e3; }
nlohmann::json Pair(glm::vec2 v) { return {Rounded(v.x), Rounded(v.y)}; }

// The player walks by its move input while one is given, else by the move axis.
glm::vec2 WalkInput() {
    FirstPersonController* player = FindPlayer();
    glm::vec2 input = player ? player->moveInput : glm::vec2(0.0f);
    return input != glm::vec2(0.0f) ? input : Input::moveAxis();
}
}  // namespace

void InputRecorder::Start(std::filesystem::path file) {
    file_ = std::move(file);
    started_ = Time::unscaledTime();
    written_ = 0;
    steps_ = nlohmann::json::array();
    held_.reset();
    walk_ = Input::moveAxis();
    // Made first, so the UI takes each press before it is recorded, whenever recording starts.
    Engine::current().GetSystem<EventSystem>();
    Input& input = Engine::current().GetSystem<Input>();
    if (listening_) input.fed.Unsubscribe(listening_);
    listening_ = input.fed.Subscribe(this, &InputRecorder::Observe);
    Write();
}

float InputRecorder::now() const { return Time::unscaledTime() - started_; }

bool InputRecorder::Write() {
    if (file_.empty()) return false;
    std::string text = "[";
    for (size_t i = 0; i < steps_.size(); ++i) text += (i ? ",\n  " : "\n  ") + steps_[i].dump();
    text += steps_.empty() ? "]\n" : "\n]\n";
    dirty_ = false;
    written_ = now();
    if (auto failure = Files::WriteAtomic(file_, text)) {
        Log::Error("The recorded input could not be written to " + file_.string() + ": " + failure.reason());
        return false;
    }
    return true;
}

// Steps stay in time order: a press found to be a drag only once it moves
// goes in before what came after it.
void InputRecorder::Add(float time, const char* kind, nlohmann::json value) {
    nlohmann::json step = {{"at", Seconds(time)}, {kind, std::move(value)}};
    auto later = steps_.end();
    while (later != steps_.begin() && (later - 1)->at("at").get<double>() > Seconds(time)) --later;
    steps_.insert(later, std::move(step));
    dirty_ = true;
}

// Walking is read at the end of the frame that walked by it, and written at
// the frame's start, when a script's step would have set it.
void InputRecorder::FrameStep(float) {
    if (file_.empty()) return;
    glm::vec2 walk = WalkInput();
    if (glm::length(walk - walk_) > 1e-3f) {
        walk_ = walk;
        Add(now() - Time::unscaledDeltaTime(), "stick", Pair(walk));
    }
    if (dirty_ && now() - written_ >= kWriteEvery) Write();
}

void InputRecorder::Observe(const Input::Fed& fed) {
    switch (fed.kind) {
        case Input::Fed::Kind::Press:
            Press(fed);
            break;
        case Input::Fed::Kind::Move:
            Move(fed);
            break;
        case Input::Fed::Kind::Release:
            Release(fed);
            break;
        case Input::Fed::Kind::Back:
            Add(now(), "back", true);
            break;
    }
}

void InputRecorder::Press(const Input::Fed& fed) {
    if (held_) return;
    EventSystem::Hit hit = Engine::current().GetSystem<EventSystem>().Raycast(fed.position);
    if (!hit.handler) return;
    held_ = Held{fed.pointerId, fed.position, now(), hit.handler->gameObject().path()};
}

void InputRecorder::Move(const Input::Fed& fed) {
    if (!held_ || held_->pointerId != fed.pointerId) return;
    if (!held_->dragging && glm::length(fed.position - held_->pressedAt) <= kTapSlop) return;
    if (!held_->dragging) {
        held_->dragging = true;
        Add(held_->time, "press", Point(*held_, held_->pressedAt));
    }
    // One drag step a frame is enough: the look reads the pointer once a frame.
    nlohmann::json at = Point(*held_, fed.position);
    if (!steps_.empty() && steps_.back().contains("drag") && steps_.back()["at"].get<double>() == Seconds(now()))
        steps_.back()["drag"] = at;
    else
        Add(now(), "drag", at);
}

void InputRecorder::Release(const Input::Fed& fed) {
    if (!held_ || held_->pointerId != fed.pointerId) return;
    if (held_->dragging)
        Add(now(), "release", Point(*held_, fed.position));
    else
        Add(now(), "tap", held_->widget);
    held_.reset();
}

nlohmann::json InputRecorder::Point(const Held& held, glm::vec2 at) const {
    glm::vec2 screen = Engine::current().GetSystem<EventSystem>().screenSize;
    glm::vec2 pressed = held.pressedAt * kReplayScreen / screen;
    return Pair(pressed + (at - held.pressedAt));
}

}  // namespace engine
