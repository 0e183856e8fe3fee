/*
 * Checks a JSON list of timed steps, sorts it by time and replays it as pointer, stick and back
 * input. Times count from the Load call in unscaled time, so a script keeps running while the game
 * is paused by its time scale. FrameStep picks the due steps and Play feeds them.
 */
#include "engine/input/input_script.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {
bool ReadPoint(const nlohmann::json& j, glm::vec2& out) {
    // The types are checked before reading, and a failure leaves out unchanged.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}
}  // namespace

std::string InputScript::ReadStep(const nlohmann::json& j, Step& step) {
    if (!j.is_object() || !j.contains("at") || !j["at"].is_number() || j["at"].get<float>() < 0)
        return "needs \"at\", a time in seconds";
    step.at = j["at"].get<float>();
    // A step with several of these keys uses the first in this order. The value of "back" is not
    // looked at.
    if (j.contains("tap")) {
        step.kind = "tap";
        // A string fills only the path and an array only the point; Play tells them apart by
        // whether the path is empty.
        if (j["tap"].is_string())
            step.path = j["tap"].get<std::string>();
        else if (!ReadPoint(j["tap"], step.point))
            return "\"tap\" needs an object path or a point [x, y]";
    } else if (j.contains("stick")) {
        step.kind = "stick";
        if (!ReadPoint(j["stick"], step.point)) return "\"stick\" needs an axis [x, y]";
    } else if (j.contains("back")) {
        step.kind = "back";
    } else {
        return "needs one of \"tap\", \"stick\" or \"back\"";
    }
    return "";
}

std::string InputScript::Load(const nlohmann::json& steps) {
    if (!steps.is_array()) return "an input script is a list of steps";
    // Read into a local list, so a failed load leaves the current script and its progress alone.
    std::vector<Step> read(steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        // Kept from before the sort, so a later error names the step by its place in the given
        // list.
        read[i].index = i;
        if (std::string problem = ReadStep(steps[i], read[i]); !problem.empty())
            return "step " + std::to_string(i) + " " + problem;
    }
    // Stable, so steps with equal times play in the order written.
    std::stable_sort(read.begin(), read.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
    steps_ = std::move(read);
    next_ = 0;
    started_ = Time::unscaledTime();
    return "";
}

void InputScript::FrameStep(float) {
    // Plays every step that has come due: if a slow frame ends at 0.7, steps at 0.5 and 0.6 both
    // run in it.
    while (next_ < steps_.size() && Time::unscaledTime() - started_ >= steps_[next_].at) {
        Play(steps_[next_++]);
    }
}

void InputScript::Play(const Step& step) {
    Input& input = Engine::current().GetSystem<Input>();
    if (step.kind == "stick") return input.SetMoveAxis(step.point);
    if (step.kind == "back") return input.PressBack();
    glm::vec2 at = step.point;
    if (!step.path.empty()) {
        // Looked up when the step plays, so the script may tap objects created after it was
        // loaded.
        GameObject* target = Engine::current().Find(step.path);
        auto rect = target ? LayoutRect(*target, Engine::current().GetSystem<EventSystem>().screenSize) : std::nullopt;
        if (!rect) {
            Log::Error("Input script: step " + std::to_string(step.index) + " taps \"" + Log::Printable(step.path) +
                       "\", which is not shown on a canvas");
            return;
        }
        // Taps the centre: corners (100, 40) and (300, 80) give (200, 60).
        at = (rect->min + rect->max) * 0.5f;
    }
    // Press and release at one point in the same frame make the tap and leave the mouse up.
    input.PressPointer(Input::kMouseId, at);
    input.ReleasePointer(Input::kMouseId, at);
}

}  // namespace engine
