#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/part_pose.h"
#include "engine/core/log.h"

namespace engine {

class GameObject;

// A motion's clock as its events see it.
class MotionClock {
public:
    virtual ~MotionClock() = default;
    // The last step went past `time` seconds into the motion (each round of
    // a loop; a time past the end counts as the end).
    virtual bool Passed(float time) const = 0;
};

// Whether a step that covered (from, to] seconds of a motion passed `time`:
// in a motion of `length` seconds, or in each round of that length of a loop.
bool StepPassed(double from, double to, float time, double length, bool loop);

// Moves parts of an object from where they stood at Begin to their target
// poses over a duration. A looping motion goes there and back again, so it
// never jumps. Parts are looked up by path on every step: one may be
// destroyed while the motion runs.
class PoseMotion : public MotionClock {
public:
    // `owner` names the animating component in error lines.
    void Begin(GameObject& root, const std::vector<PartPose>& targets, float duration, Easing easing, bool loop,
               std::string_view owner);
    // Moves on by deltaTime; true on the step that reaches the end (never
    // for a loop).
    bool Advance(GameObject& root, float deltaTime);
    void Stop();
    bool moving() const { return moving_; }
    // Each round of a loop is there and back again.
    bool Passed(float time) const override;
    // 0 at Begin, 1 at the target.
    float progress() const;

private:
    struct Track {
        std::string part;
        bool movePosition, moveRotation;
        glm::vec3 fromPosition, toPosition;
        glm::quat fromRotation, toRotation;
    };
    void Apply(GameObject& root, float t) const;

    std::vector<Track> tracks_;
    double duration_ = 0.0, elapsed_ = 0.0;
    // Seconds since Begin over all rounds; the last step covered (stepFrom_, stepTo_].
    double total_ = 0.0, stepFrom_ = -1.0, stepTo_ = -1.0;
    bool firstStep_ = true;
    Easing easing_ = Easing::Linear;
    bool loop_ = false, moving_ = false;
    Log::ErrorOnce errors_;
};

}  // namespace engine
