/*
 * Runs a state machine whose parameters are keyed by hashed names. The setters only record:
 * SetTrigger queues an identifier and SetBool stores a value, and the state changes during
 * Advance. That step enters the starting state if need be, takes the queued triggers, looks for
 * one transition without a trigger, then moves the parts and fires the state's events. Enter alone
 * changes current_ and begins a motion.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <utility>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {
constexpr size_t kMaxFiredRecord = 1000;

// 32-bit FNV-1a. The arithmetic is unsigned so that overflow wraps, and the identifier returned
// may be negative.
int Fnv1a(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return int(h);
}

// Names behind the identifiers handed out, so the trigger record reads as text.
std::unordered_map<int, std::string>& HashNames() {
    static std::unordered_map<int, std::string> names;
    return names;
}

// An identifier that never went through StringToHash has no name here and reads as its number,
// such as "#42".
std::string NameOf(int id) {
    auto it = HashNames().find(id);
    return it == HashNames().end() ? "#" + std::to_string(id) : it->second;
}
}  // namespace

void AnimatorState::Reflect(Fields& f) {
    f("name", name);
    f("duration", duration, {0, 3600});
    f("easing", easing);
    f("poses", poses);
    f("events", events);
}

void AnimatorTransition::Reflect(Fields& f) {
    f("from", from);
    f("to", to);
    f("trigger", trigger);
    f("condition", condition);
    f("value", value);
}

int Animator::StringToHash(std::string_view name) {
    int id = Fnv1a(name);
    HashNames().try_emplace(id, name);
    return id;
}

void Animator::SetTrigger(int id) {
    if (fired_.size() >= kMaxFiredRecord) fired_.erase(fired_.begin());
    fired_.push_back(NameOf(id));
    // Set twice before a step, a trigger is recorded twice but queued once.
    if (std::find(pending_.begin(), pending_.end(), id) == pending_.end()) pending_.push_back(id);
}

void Animator::ResetTrigger(int id) { std::erase(pending_, id); }

void Animator::SetBool(int id, bool value) { bools_[id] = value; }

// Hashes directly instead of through StringToHash, so a mere query adds no name to the table.
bool Animator::GetBool(std::string_view name) const { return GetBool(Fnv1a(name)); }

bool Animator::GetBool(int id) const {
    auto it = bools_.find(id);
    return it != bools_.end() && it->second;
}

void Animator::Reflect(Fields& f) {
    f("states", states);
    f("transitions", transitions);
    f("defaultState", defaultState);
    f("unscaledTime", unscaledTime);
}

void Animator::Advance(float deltaTime) {
    if (!entered_ && !states.empty()) {
        // Marked before Enter, so a default state that does not exist is not tried again every
        // frame.
        entered_ = true;
        Enter(defaultState.empty() ? std::string_view(states.front().name) : std::string_view(defaultState));
    }
    TakeTriggers();
    if (const AnimatorTransition* t = ReadyTransition()) Enter(t->to);
    const bool ended = motion_.Advance(gameObject(), unscaledTime ? Time::unscaledDeltaTime() : deltaTime);
    // Set after ReadyTransition has run, so a transition waiting for the end of this state is
    // taken on the next step.
    if (ended) stateFinished_ = true;
    if (const AnimatorState* state = FindState(current_))
        FireAnimationEvents(*this, state->events, motion_, eventErrors_);
}

void Animator::TakeTriggers() {
    // With "open" leading A to B and "close" leading B to C, setting both in that order reaches C
    // in one step, and B's motion is replaced before it moves anything.
    for (int trigger : std::exchange(pending_, {}))
        if (const AnimatorTransition* t = TriggeredBy(trigger)) Enter(t->to);
}

const AnimatorTransition* Animator::TriggeredBy(int trigger) const {
    for (const AnimatorTransition& t : transitions) {
        if (t.trigger.empty() || Fnv1a(t.trigger) != trigger) continue;
        if (!t.from.empty() && t.from != current_) continue;
        // A boolean that was never set reads as false, so a transition whose value is false holds
        // from the start. The first match in list order wins.
        if (!t.condition.empty() && GetBool(Fnv1a(t.condition)) != t.value) continue;
        return &t;
    }
    return nullptr;
}

// Transitions without a trigger: a boolean condition, or the end of a named state.
const AnimatorTransition* Animator::ReadyTransition() const {
    for (const AnimatorTransition& t : transitions) {
        // Without the test against current_, a condition that stays true would restart its own
        // state on every step.
        if (!t.trigger.empty() || t.to == current_) continue;
        if (!t.from.empty() && t.from != current_) continue;
        if (!t.condition.empty() && GetBool(Fnv1a(t.condition)) != t.value) continue;
        if (t.condition.empty() && (t.from.empty() || !stateFinished_)) continue;
        return &t;
    }
    return nullptr;
}

const AnimatorState* Animator::FindState(std::string_view name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Enter(std::string_view name) {
    const AnimatorState* state = FindState(name);
    if (!state) {
        errors_.Report("Animator on \"" + gameObject().path() + "\" has no state named \"" + std::string(name) + "\"");
        return;
    }
    current_ = state->name;
    stateFinished_ = false;
    motion_.Begin(gameObject(), state->poses, state->duration, state->easing, false, "Animator");
}

}  // namespace engine
