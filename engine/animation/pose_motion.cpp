/*
 * Moves parts of an object from where they stand to target poses. Begin turns the targets into
 * tracks of start and end values and resets the clock; Advance adds to total_, derives elapsed_
 * from it and lets Apply write the blended values. stepFrom_ and stepTo_ hold the stretch of time
 * the last step covered, which Passed tests through StepPassed; -1 in both means there was no
 * step.
 */
#include "engine/animation/pose_motion.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
// Frame times summed up miss a round duration by a rounding error.
constexpr double kTimeEpsilon = 1e-5;

// Both curves keep 0 and 1 fixed; EaseInOut turns 0.25 into about 0.16.
float Ease(Easing easing, float t) {
    if (easing == Easing::EaseInOut) return t * t * (3.0f - 2.0f * t);
    return t;
}
}  // namespace

void PoseMotion::Begin(GameObject& root, const std::vector<PartPose>& targets, float duration, Easing easing, bool loop,
                       std::string_view owner) {
    tracks_.clear();
    for (const PartPose& target : targets) {
        GameObject* part = root.Find(target.part);
        if (!part) {
            errors_.Report(target.part, std::string(owner) + " on \"" + root.path() + "\" has no part \"" +
                                            target.part + "\" to move; it is skipped");
            continue;
        }
        const Transform& t = part->transform();
        tracks_.push_back({target.part, target.position.has_value(), target.rotation.has_value(), t.localPosition,
                           target.position.value_or(t.localPosition), t.localRotation,
                           target.rotation ? EulerDegrees(*target.rotation) : t.localRotation});
    }
    duration_ = std::max(double(duration), 0.0);
    elapsed_ = total_ = 0.0;
    stepFrom_ = stepTo_ = -1.0;
    firstStep_ = true;
    easing_ = easing;
    loop_ = loop;
    if (loop_ && duration_ <= 0.0) {
        // There and back in no time would turn every frame forever.
        errors_.Report("#loop", std::string(owner) + " on \"" + root.path() +
                                    "\" loops with a duration of 0; it is held at its end pose instead");
        loop_ = false;
    }
    // Set even with no tracks or no duration, so Advance still passes the event times and reports
    // the end.
    moving_ = true;
}

bool PoseMotion::Advance(GameObject& root, float deltaTime) {
    stepFrom_ = stepTo_ = -1.0;
    if (!moving_) return false;
    // The first step also passes time 0.
    const double from = std::exchange(firstStep_, false) ? -1.0 : total_;
    total_ += std::max(double(deltaTime), 0.0);
    // Snaps a near miss to the end: with a duration of 1, a sum of 0.999995 becomes 1, so the
    // motion ends now and an event at time 1 passes.
    if (!loop_ && total_ >= duration_ - kTimeEpsilon) total_ = std::max(total_, duration_);
    stepFrom_ = from;
    stepTo_ = total_;
    // A looping round is there and back: with a duration of 1, a total of 3.5 gives 1.5, which
    // progress() turns into 0.5 on the way back.
    elapsed_ = loop_ ? std::fmod(total_, 2.0 * duration_) : std::min(total_, duration_);
    Apply(root, progress());
    if (loop_ || elapsed_ < duration_) return false;
    moving_ = false;
    return true;
}

void PoseMotion::Stop() {
    moving_ = false;
    stepFrom_ = stepTo_ = -1.0;
}

bool StepPassed(double from, double to, float time, double length, bool loop) {
    if (to < 0.0) return false;
    double at = std::clamp(double(time), 0.0, length);
    // The start is excluded and the end included, so two adjoining steps never both pass the same
    // time.
    if (!loop) return from < at && at <= to;
    if (at >= length) at = 0.0;  // the end of a round is the start of the next
    // Finds the latest occurrence up to `to`. With length 2 and time 0.5, a step from 2.4 to 2.6
    // gives one round and 2.5, which lies inside. A step over several rounds still counts once.
    // Begin turns off loops of no duration, so length is not 0 here.
    double rounds = std::floor((to - at) / length);
    return rounds >= 0.0 && at + rounds * length > from;
}

bool PoseMotion::Passed(float time) const {
    return StepPassed(stepFrom_, stepTo_, time, loop_ ? 2.0 * duration_ : duration_, loop_);
}

float PoseMotion::progress() const {
    // A motion of no duration stands at its end pose at once, which also avoids dividing by zero.
    if (duration_ <= 0.0) return 1.0f;
    double t = elapsed_ / duration_;
    return float(loop_ ? (t <= 1.0 ? t : 2.0 - t) : std::min(t, 1.0));
}

void PoseMotion::Apply(GameObject& root, float t) const {
    float eased = Ease(easing_, t);
    for (const Track& track : tracks_) {
        GameObject* part = root.Find(track.part);
        if (!part) continue;  // gone since Begin
        Transform& transform = part->transform();
        if (track.movePosition) transform.localPosition = glm::mix(track.fromPosition, track.toPosition, eased);
        // At the end the target rotation is assigned as it is, so no rounding from slerp remains.
        if (track.moveRotation)
            transform.localRotation =
                eased >= 1.0f ? track.toRotation : glm::slerp(track.fromRotation, track.toRotation, eased);
    }
}

}  // namespace engine
