/*
 * Reads a JSON list of steps and plays it through the input system, the player controller and the
 * navigation mesh. Loading checks the whole list before it replaces the current one. From then on
 * each FrameStep plays steps until one is still going, is not yet due, or ends the script. Play
 * picks the work for a step, and its answer tells FrameStep to stay, advance or jump past the last
 * step, which is what finished() tests. A log observer, registered for the object's lifetime,
 * gathers lines alongside, and each expect step empties that store.
 */
#include "engine/automation/input_script.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "engine/automation/player_control.h"
#include "engine/automation/view_check.h"
#include "engine/control/first_person_controller.h"
#include "engine/core/application.h"
#include "engine/core/limited_json.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/navigation/navigation_world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
// A kind added here also needs a branch in ReadStep to check its value and one in Play to act:
// Play reports a kind it has no branch for as done. The order is the one error messages list them
// in.
constexpr std::array<const char*, 11> kKinds{"tap",    "press",  "drag", "release", "stick", "back",
                                             "walkTo", "lookAt", "wait", "expect",  "quit"};
constexpr size_t kMaxLogLines = 10000;  // a script that never expects still runs for ever
// Corners this close are passed over, so that the walk steers for a point far enough away to give
// a direction.
constexpr float kCornerReached = 0.1f;

// Leaves `out` as it was when the value is not exactly two numbers.
bool ReadPoint(const nlohmann::json& j, glm::vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

bool IsKind(const std::string& key) { return std::find(kKinds.begin(), kKinds.end(), key) != kKinds.end(); }

// Script text is quoted escaped, so a damaged script cannot send control bytes to the terminal.
std::string Quoted(const std::string& text) { return "\"" + Log::Printable(text) + "\""; }

std::string KindList() {
    std::string list;
    for (size_t i = 0; i < kKinds.size(); ++i)
        list += (i == 0 ? "" : i + 1 == kKinds.size() ? " or " : ", ") + Quoted(kKinds[i]);
    return list;
}

// Two decimals for error lines, so 1.5 reads "1.50" where std::to_string would give "1.500000".
std::string Units(float distance) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(distance));
    return text;
}

// Any object, shown or not, in the open scene or among those that outlive it.
GameObject* FindAny(const std::string& path) {
    Engine& engine = Engine::current();
    // The open scene is asked first, so its object wins when both scenes have one at this path.
    GameObject* found = engine.activeScene().FindByPath(path);
    return found ? found : engine.persistentScene().FindByPath(path);
}

// Where the path goes next: its first corner not yet reached.
std::optional<glm::vec3> NextCorner(const NavPath& path, const glm::vec3& from) {
    for (const glm::vec3& corner : path.corners)
        if (GroundDistance(corner, from) > kCornerReached) return corner;
    return std::nullopt;
}
}  // namespace

InputScript::InputScript()
    : logObserver_(Log::AddObserver([this](const LogEntry& entry) {
          // Nothing reads the lines once the script has ended, so none are stored until another is
          // loaded. The observer member is declared last, so the members used here are already
          // built when it is registered.
          if (finished()) return;
          logLines_.push_back(entry.text);
          if (logLines_.size() > kMaxLogLines) logLines_.pop_front();
      })) {}

// The observer holds `this`, so it must not outlive the object.
InputScript::~InputScript() { Log::RemoveSink(logObserver_); }

// ---------------------------------------------------------------- reading

std::string InputScript::ReadStep(const nlohmann::json& j, Step& step) {
    if (!j.is_object()) return "is not an object";
    for (auto& [key, value] : j.items()) {
        // "at" may accompany any kind, so it doesn't count as the step's one action.
        if (key == "at") continue;
        if (!IsKind(key)) return "has an unknown kind " + Quoted(key) + "; a step is one of " + KindList();
        if (!step.kind.empty())
            return "has both " + Quoted(step.kind) + " and " + Quoted(key) + "; a step does one thing";
        step.kind = key;
    }
    if (step.kind.empty()) return "needs one of " + KindList();
    if (j.contains("at")) {
        // Written as !(x >= 0) rather than x < 0 so that a NaN is refused too.
        if (!j["at"].is_number() || !(j["at"].get<float>() >= 0)) return "\"at\" needs a time in seconds";
        step.at = j["at"].get<float>();
    }
    // The loop above took step.kind from this object's own keys, so the lookup on a const object
    // finds it.
    const nlohmann::json& value = j[step.kind];
    if (step.kind == "tap") {
        if (value.is_string())
            step.path = value.get<std::string>();
        else if (!ReadPoint(value, step.point))
            return "\"tap\" needs an object path or a point [x, y]";
    } else if (step.kind == "press" || step.kind == "drag" || step.kind == "release") {
        if (!ReadPoint(value, step.point)) return Quoted(step.kind) + " needs a point [x, y]";
    } else if (step.kind == "stick") {
        if (!ReadPoint(value, step.point)) return "\"stick\" needs an axis [x, y]";
    } else if (step.kind == "walkTo" || step.kind == "lookAt") {
        if (!value.is_string()) return Quoted(step.kind) + " needs an object path";
        step.path = value.get<std::string>();
    } else if (step.kind == "wait") {
        if (!value.is_number() || !(value.get<float>() >= 0)) return "\"wait\" needs a time in seconds";
        step.seconds = value.get<float>();
    } else if (step.kind == "expect") {
        return ReadExpect(value, step);
    } else if (step.kind == "quit") {
        if (!value.is_boolean() || !value.get<bool>()) return "\"quit\" needs true";
    }
    return "";
}

// The exact sizes refuse extra keys: {"path": P, "text": T, "active": true} matches no form and
// gets the usage text. The form found is kept in step.expected, which Expect branches on.
std::string InputScript::ReadExpect(const nlohmann::json& j, Step& step) {
    const std::string usage =
        "\"expect\" needs {\"log\": TEXT}, {\"path\": PATH, \"text\": TEXT}, {\"path\": PATH, \"active\": true|false}, "
        "{\"path\": PATH, \"exists\": false} or {\"path\": PATH, \"inView\": true}";
    auto text = [&](const char* key) { return j.contains(key) && j[key].is_string(); };
    if (!j.is_object()) return usage;
    if (j.size() == 1 && text("log")) {
        step.expected = "log";
        step.text = j["log"].get<std::string>();
    } else if (j.size() == 2 && text("path") && text("text")) {
        step.expected = "text";
        step.path = j["path"].get<std::string>();
        step.text = j["text"].get<std::string>();
    } else if (j.size() == 2 && text("path") && j.contains("active") && j["active"].is_boolean()) {
        step.expected = "active";
        step.path = j["path"].get<std::string>();
        step.active = j["active"].get<bool>();
    } else if (j.size() == 2 && text("path") && j.contains("exists") && j["exists"] == false) {
        step.expected = "gone";
        step.path = j["path"].get<std::string>();
    } else if (j.size() == 2 && text("path") && j.contains("inView") && j["inView"] == true) {
        step.expected = "inView";
        step.path = j["path"].get<std::string>();
    } else {
        return usage;
    }
    return "";
}

std::string InputScript::LoadText(std::string_view text) {
    // Hand-written scripts are a few kilobytes; a long recording is far below this.
    static constexpr JsonLimits scriptLimits{64 << 20, 32};
    std::string failure;
    // Text that can't be parsed returns here before Load, so a script already playing carries on.
    auto steps = ParseLimitedJson(text, scriptLimits, failure);
    return steps ? Load(*steps) : failure;
}

std::string InputScript::Load(const nlohmann::json& steps) {
    if (!steps.is_array()) return "an input script is a list of steps";
    // Steps are read into a list of their own, so a bad one returns with the current script, its
    // position and its log lines untouched.
    std::vector<Step> read(steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        read[i].index = i;
        if (std::string problem = ReadStep(steps[i], read[i]); !problem.empty())
            return "step " + std::to_string(i) + " " + problem;
    }
    // A walk cut short leaves no stick pushed.
    if (stepStarted_ && steps_[next_].kind == "walkTo")
        if (FirstPersonController* player = FindPlayer()) StandStill(*player);
    steps_ = std::move(read);
    next_ = 0;
    stepStarted_ = false;
    failed_ = false;
    // The first expect of the new script sees only lines logged after this load.
    logLines_.clear();
    loaded_ = Time::unscaledTime();
    return "";
}

// ---------------------------------------------------------------- playing

float InputScript::now() const { return Time::unscaledTime() - loaded_; }

// Steps that finish at once follow each other within one frame. For example, press, drag and
// release without "at" all play in a single call, while a wait or a walk that is still going ends
// the call and is taken up again next frame.
void InputScript::FrameStep(float) {
    while (!finished()) {
        const Step& step = steps_[next_];
        if (!stepStarted_) {
            // "at" is only an earliest time. A step marked 3 waits while now() is 2.9, but if the
            // step before it ended at 5 it starts straight away.
            if (now() < step.at) return;
            stepStarted_ = true;
            // Taken from the clock and not from step.at, because a step may start late: a wait of
            // 2.5 that starts at 4.0 is done on the first frame at or after 6.5.
            stepStart_ = now();
        }
        Progress progress = Play(step);
        if (progress == Progress::Going) return;
        // Cleared before next_ moves, so stepStarted_ is true only while steps_[next_] exists;
        // Load relies on that when it looks at the step it interrupts.
        stepStarted_ = false;
        // Nothing plays after a quit: the run ends with this frame.
        const bool last = progress == Progress::Failed || step.kind == "quit";
        // Moving past the end makes finished() true, which ends this loop and stops the gathering
        // of log lines.
        next_ = last ? steps_.size() : next_ + 1;
    }
}

// The first four kinds have methods of their own, and wait is the only other kind that can answer
// Going. The rest act once and fall through to Done.
InputScript::Progress InputScript::Play(const Step& step) {
    if (step.kind == "tap") return Tap(step);
    if (step.kind == "walkTo") return Walk(step);
    if (step.kind == "lookAt") return Look(step);
    if (step.kind == "expect") return Expect(step);
    if (step.kind == "wait") return now() - stepStart_ >= step.seconds ? Progress::Done : Progress::Going;
    Input& input = Engine::current().GetSystem<Input>();
    if (step.kind == "stick") input.SetMoveAxis(step.point);
    if (step.kind == "back") input.PressBack();
    // Press, drag and release share one pointer id, so successive steps make up a single gesture.
    if (step.kind == "press") input.PressPointer(Input::kMouseId, step.point);
    if (step.kind == "drag") input.MovePointer(Input::kMouseId, step.point);
    if (step.kind == "release") input.ReleasePointer(Input::kMouseId, step.point);
    // As the player's own exit: the run ends after this frame, the save written.
    if (step.kind == "quit") {
        // How much game a play-through played, and how much of it stood still.
        Log::Info("Input script: quit at " + std::to_string(now()) + " s of game time (" +
                  std::to_string(Time::time()) + " s scaled), frame " + std::to_string(Time::frameCount()));
        Application::Quit();
    }
    return Progress::Done;
}

// Only logs and marks the failure. The script stops because the caller returns this result,
// through Play, to FrameStep.
InputScript::Progress InputScript::Fail(const Step& step, const std::string& problem) {
    Log::Error("Input script: step " + std::to_string(step.index) + " (" + step.kind + ") " + problem);
    failed_ = true;
    return Progress::Failed;
}

// A tap on something not shown is logged and the script goes on.
InputScript::Progress InputScript::Tap(const Step& step) {
    glm::vec2 at = step.point;
    if (!step.path.empty()) {
        GameObject* target = Engine::current().Find(step.path);
        auto rect = target ? LayoutRect(*target, Engine::current().GetSystem<EventSystem>().screenSize) : std::nullopt;
        // Covers both a path with no object and an object without a layout rectangle.
        if (!rect) {
            Log::Error("Input script: step " + std::to_string(step.index) + " taps " + Quoted(step.path) +
                       ", which is not shown on a canvas");
            // Done and not Failed, so later steps still play and failed() is unaffected.
            return Progress::Done;
        }
        // A widget from (100, 200) to (300, 260) is tapped at (200, 230).
        at = (rect->min + rect->max) * 0.5f;
    }
    Input& input = Engine::current().GetSystem<Input>();
    input.PressPointer(Input::kMouseId, at);
    input.ReleasePointer(Input::kMouseId, at);
    return Progress::Done;
}

// One frame of a walk: towards the next corner of a path planned afresh from
// where the player stands, so that a shove or a door closing is walked round.
InputScript::Progress InputScript::Walk(const Step& step) {
    // Every way out once a player is found either steers or stands still, so that input from an
    // earlier frame is not left pushing the player after the walk ends.
    FirstPersonController* player = FindPlayer();
    if (!player) return Fail(step, "finds no active FirstPersonController to walk");
    GameObject* target = Engine::current().Find(step.path);
    if (!target) {
        StandStill(*player);
        return Fail(step, "finds no active object at " + Quoted(step.path));
    }
    auto& navigation = Engine::current().GetSystem<NavigationWorld>();
    // The target itself may stand off the mesh, so both the path and the arrival test use the mesh
    // point closest to its centre.
    auto goal = navigation.ClosestPoint(CentreOf(*target));
    if (!goal) {
        StandStill(*player);
        return Fail(step, "finds no navigation mesh to walk on");
    }
    glm::vec3 at = player->transform().position();
    float away = GroundDistance(at, *goal);
    // Tested before the timeout, so a walk that arrives on the very frame its time runs out still
    // succeeds.
    if (away <= kArrivalDistance) {
        StandStill(*player);
        return Progress::Done;
    }
    if (now() - stepStart_ >= kWalkTimeout) {
        StandStill(*player);
        return Fail(step, "did not reach " + Quoted(step.path) + " within " + std::to_string(int(kWalkTimeout)) +
                              " s: " + Quoted(player->gameObject().path()) + " stopped " + Units(away) +
                              " units short of the navigation mesh's point nearest it");
    }
    auto corner = NextCorner(navigation.FindPath(at, *goal), at);
    // With no corner left to head for, the player stands still but the step stays Going. The path
    // is asked for again next frame, and the timeout above ends a walk that never gets one.
    corner ? SteerToward(*player, *corner) : StandStill(*player);
    return Progress::Going;
}

InputScript::Progress InputScript::Look(const Step& step) {
    FirstPersonController* player = FindPlayer();
    if (!player) return Fail(step, "finds no active FirstPersonController to turn");
    GameObject* target = Engine::current().Find(step.path);
    if (!target) return Fail(step, "finds no active object at " + Quoted(step.path));
    // The view is aimed in a single call, so a look never spans frames.
    if (!AimView(*player, CentreOf(*target)))
        return Fail(step, Quoted(player->gameObject().path()) + " has no cameraObject to look through");
    return Progress::Done;
}

// ---------------------------------------------------------------- expectations

// Each expect looks at the log lines written since the one before.
InputScript::Progress InputScript::Expect(const Step& step) {
    // Taken for every form of expect, not just "log". If "opened" is logged and an "active" expect
    // plays next, a later log expect no longer sees that line. A log expect also uses up the lines
    // it didn't match, so two lines from the same stretch can't be checked by two expects in a
    // row.
    std::deque<std::string> lines = std::exchange(logLines_, {});
    // An expectation is judged once, on the frame it plays, and is never retried. Something that
    // takes time to come true needs a wait or an "at" before it.
    if (step.expected == "log") {
        auto contains = [&](const std::string& line) { return line.find(step.text) != std::string::npos; };
        if (std::any_of(lines.begin(), lines.end(), contains)) return Progress::Done;
        return Fail(step, "saw no log line containing " + Quoted(step.text) + " among the " +
                              std::to_string(lines.size()) + " since the previous expect");
    }
    // Unlike taps, walks and looks, this must also find inactive objects, or "active": false could
    // not be met.
    GameObject* object = FindAny(step.path);
    // Handled ahead of the null check below, since a missing object is the success here and a
    // failure for the remaining forms.
    if (step.expected == "gone") {
        if (!object) return Progress::Done;
        return Fail(step, "wanted no object at " + Quoted(step.path) + ", but one is there");
    }
    if (!object) return Fail(step, "finds no object at " + Quoted(step.path));
    if (step.expected == "active") {
        if (object->activeInHierarchy() == step.active) return Progress::Done;
        return Fail(step, "wanted " + Quoted(step.path) + (step.active ? " active" : " inactive") + ", but it is " +
                              (step.active ? "inactive" : "active"));
    }
    if (step.expected == "inView") {
        // The returned text is both verdict and reason: empty means in view, anything else
        // completes the error line.
        std::string hidden = WhyNotInView(*object, Engine::current().GetSystem<EventSystem>().screenSize);
        return hidden.empty() ? Progress::Done : Fail(step, "wanted " + Quoted(step.path) + " in view, but " + hidden);
    }
    // Only the "text" form is left here. It compares the whole label, where "log" accepts a part
    // of a line: "3/5" does not match a label reading "Score 3/5".
    auto* label = object->GetComponent<Text>();
    if (!label) return Fail(step, "finds no Text on " + Quoted(step.path));
    if (label->text == step.text) return Progress::Done;
    return Fail(step, "wanted " + Quoted(step.path) + " to show " + Quoted(step.text) + ", but it shows " +
                          Quoted(label->text));
}

}  // namespace engine
