#include "engine/animation/animation_event.h"

#include <algorithm>
#include <exception>

#include "engine/animation/pose_motion.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {
Component* TargetOf(const GameObject& object, const AnimationEvent& event) {
    for (auto& c : object.components()) {
        bool typeFits = event.target.empty() || c->typeName() == event.target;
        if (typeFits && c->operations().Find(event.functionName)) return c.get();
    }
    return nullptr;
}

void Fire(Component& animator, const AnimationEvent& event, Log::ErrorOnce& errors) {
    GameObject& object = animator.gameObject();
    const std::string where = std::string(animator.typeName()) + " on \"" + object.path() + "\"";
    Component* target = TargetOf(object, event);
    if (!target) {
        // A looping clip would repeat the line every round.
        errors.Report(event.target + "." + event.functionName,
                      where + " has an animation event \"" + event.functionName +
                          "\", but no component of the object has that operation");
        return;
    }
    // The event runs the component's own code: keep a failure inside it.
    try {
        target->CallOperation(event.functionName);
    } catch (const std::exception& e) {
        Log::Error("Animation event \"" + event.functionName + "\" of " + where + " failed: " + e.what());
    } catch (...) {
        Log::Error("Animation event \"" + event.functionName + "\" of " + where + " failed");
    }
}
}  // namespace

void AnimationEvent::Reflect(Fields& f) {
    f("time", time, {0, 3600});
    f("functionName", functionName);
    f("target", target);
}

void FireAnimationEvents(Component& animator, const std::vector<AnimationEvent>& events, const MotionClock& motion,
                         Log::ErrorOnce& errors) {
    // Copied first: an event may start another state or clip, or change the list.
    std::vector<AnimationEvent> due;
    for (const AnimationEvent& event : events)
        if (!event.functionName.empty() && motion.Passed(event.time)) due.push_back(event);
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.time < b.time; });
    for (const AnimationEvent& event : due)
        if (animator.isActiveAndEnabled()) Fire(animator, event, errors);  // an event may hide the object
}

}  // namespace engine
