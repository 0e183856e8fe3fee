#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation_event.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/part_pose.h"
#include "engine/animation/pose_motion.h"
#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

// A state of an animator: on entry it moves the listed parts from where they
// stand to their poses over `duration`, firing its events on the way.
struct AnimatorState {
    std::string name;
    float duration = 0.5f;
    Easing easing = Easing::Linear;
    std::vector<PartPose> poses;
    std::vector<AnimationEvent> events;

    void Reflect(Fields& f);
};

// Leads from `from` ("" for any state) to `to` when its trigger is set and
// its boolean condition holds; either may be left out. With neither, it
// leads on once the motion of its (named) `from` state has ended.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    std::string condition;
    bool value = true;

    void Reflect(Fields& f);
};

// The animation controller: named trigger and boolean parameters drive an
// authored state machine; parameters need no declaring. The next animation
// step takes the triggers set since the last one in the order they were set,
// each leading on from the state the previous one reached, and drops those
// that no transition wants, so a stale trigger never swings a door later by
// surprise. Only a trigger re-enters the current state (restarting it). Then
// at most one boolean or end-of-state transition is taken. State and
// parameters are kept while inactive.
class Animator : public Component, public Animated {
    HF_COMPONENT(Animator)
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;   // "" for the first state
    bool unscaledTime = false;  // runs on while the time scale is 0

    static int StringToHash(std::string_view name);

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;

    // Every trigger set, in order (the latest 1000), for tests and tools.
    const std::vector<std::string>& firedTriggers() const { return fired_; }
    // "" until the first state is entered.
    const std::string& currentState() const { return current_; }
    bool IsInState(std::string_view name) const { return current_ == name; }
    bool isMoving() const { return motion_.moving(); }

    void OnEnable() override { AnimationSystem::JoinCurrent(*this); }
    void OnDisable() override { AnimationSystem::LeaveCurrent(*this); }
    void Reflect(Fields& f) override;
    void Advance(float deltaTime) override;

private:
    void TakeTriggers();
    const AnimatorTransition* TriggeredBy(int trigger) const;
    const AnimatorTransition* ReadyTransition() const;
    const AnimatorState* FindState(std::string_view name) const;
    void Enter(std::string_view name);

    std::vector<int> pending_;
    std::unordered_map<int, bool> bools_;
    std::vector<std::string> fired_;
    std::string current_;
    bool entered_ = false;
    bool stateFinished_ = false;
    PoseMotion motion_;
    Log::ErrorOnce errors_, eventErrors_;
};

}  // namespace engine
