#pragma once
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {

class Component;
class Fields;
class MotionClock;

// At `time` seconds into a state or clip, calls the operation `functionName`
// on a component of the animated object: the first of type `target`, or the
// first that has the operation when no type is named. A time past the end
// fires as the motion ends; in a looping clip, each round (there and back).
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string target;

    void Reflect(Fields& f);
};

// Fires the events that the last step of `motion` passed, earliest first.
// A missing operation is reported once per name, through `errors`.
void FireAnimationEvents(Component& animator, const std::vector<AnimationEvent>& events, const MotionClock& motion,
                         Log::ErrorOnce& errors);

}  // namespace engine
