#include "engine/animation/pose_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
// Frame times summed up miss a round duration by a rounding error.
constexpr double kTimeEpsilon = 1e-5;

float Ease(Easing easing, float t) {
    if (easing == Easing::EaseInOut) return t * t * (3.0f - 2.0f * t);
    return t;
}
}  // namespace

void PoseMotion::Begin(GameObject& root, const std::vector<PartPose>& targets, float duration, Easing easing,
                       bool loop, std::string_view owner) {
    tracks_.clear();
    for (const PartPose& target : targets) {
        GameObject* part = root.Find(target.part);
        if (!part) {
            ReportOnce(target.part, std::string(owner) + " on \"" + root.path() + "\" has no part \"" + target.part +
                                        "\" to move; it is skipped");
            continue;
        }
        const Transform& t = part->transform();
        tracks_.push_back({target.part, target.position.has_value(), target.rotation.has_value(), t.localPosition,
                           target.position.value_or(t.localPosition), t.localRotation,
                           target.rotation ? EulerDegrees(*target.rotation) : t.localRotation});
    }
    duration_ = std::max(double(duration), 0.0);
    elapsed_ = 0.0;
    easing_ = easing;
    loop_ = loop;
    if (loop_ && duration_ <= 0.0) {
        // There and back in no time would turn every frame forever.
        ReportOnce("#loop", std::string(owner) + " on \"" + root.path() +
                                "\" loops with a duration of 0; it is held at its end pose instead");
        loop_ = false;
    }
    moving_ = true;
}

bool PoseMotion::Advance(GameObject& root, float deltaTime) {
    if (!moving_) return false;
    elapsed_ += std::max(double(deltaTime), 0.0);
    if (loop_) {
        elapsed_ = std::fmod(elapsed_, 2.0 * duration_);
        Apply(root, progress());
        return false;
    }
    if (elapsed_ >= duration_ - kTimeEpsilon) elapsed_ = duration_;
    Apply(root, progress());
    if (elapsed_ < duration_) return false;
    moving_ = false;
    return true;
}

float PoseMotion::progress() const {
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
        if (track.moveRotation)
            transform.localRotation =
                eased >= 1.0f ? track.toRotation : glm::slerp(track.fromRotation, track.toRotation, eased);
    }
}

void PoseMotion::ReportOnce(const std::string& key, const std::string& text) {
    if (reported_.insert(key).second) Log::Error(text);
}

}  // namespace engine
