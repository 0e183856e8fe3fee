#include "engine/animation/key_cycle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// Frame times summed up miss a key's time by a rounding error.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

void ClipKey::Reflect(Fields& f) {
    f("time", time, {0, 3600});
    f("poses", poses);
}

void KeyCycle::Begin(GameObject& root, std::vector<ClipKey> keys, float duration, Easing easing, bool loop,
                     std::string_view owner) {
    keys_ = std::move(keys);
    duration_ = std::max(double(duration), 0.0);
    for (ClipKey& key : keys_) key.time = std::clamp(key.time, 0.0f, float(duration_));
    std::stable_sort(keys_.begin(), keys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    easing_ = easing;
    loop_ = loop;
    owner_ = owner;
    if (loop_ && duration_ <= 0.0) {
        // A round of no time would go round forever within one step. Once:
        // a player may ask for the clip again every frame.
        if (!reportedNoTime_)
            Log::Error(owner_ + " on \"" + root.path() +
                       "\" loops its keys with a duration of 0; it stops at its last key");
        reportedNoTime_ = true;
        loop_ = false;
    }
    total_ = 0.0;
    stepFrom_ = stepTo_ = -1.0;
    firstStep_ = true;
    next_ = 0;
    moving_ = !keys_.empty();
    if (moving_) BeginLeg(root, keys_.front().time);  // from wherever the parts stand
}

bool KeyCycle::Advance(GameObject& root, float deltaTime) {
    stepFrom_ = stepTo_ = -1.0;
    if (!moving_) return false;
    double step = std::max(double(deltaTime), 0.0);
    stepFrom_ = std::exchange(firstStep_, false) ? -1.0 : total_;  // the first step also passes time 0
    total_ += step;
    stepTo_ = total_;
    // Whole rounds of a long step end where they began.
    if (loop_ && step > duration_ + legLeft_) step = legLeft_ + std::fmod(step - legLeft_, duration_);
    while (step >= legLeft_ - kTimeEpsilon) {
        leg_.Advance(root, float(legLeft_));
        step = std::max(step - legLeft_, 0.0);
        if (++next_ == keys_.size()) {
            if (!loop_) {
                moving_ = false;
                total_ = stepTo_ = std::max(total_, duration_);
                return true;
            }
            next_ = 0;
        }
        BeginLeg(root, LegDuration());
    }
    leg_.Advance(root, float(step));
    legLeft_ -= step;
    return false;
}

void KeyCycle::Stop() {
    moving_ = false;
    leg_.Stop();
    stepFrom_ = stepTo_ = -1.0;
}

bool KeyCycle::Passed(float time) const { return StepPassed(stepFrom_, stepTo_, time, duration_, loop_); }

void KeyCycle::BeginLeg(GameObject& root, double duration) {
    legLeft_ = duration;
    leg_.Begin(root, keys_[next_].poses, float(legLeft_), easing_, false, owner_);
}

// From the key before to the next; the leg after the last key of a loop
// crosses the round's end.
double KeyCycle::LegDuration() const {
    const double before = next_ == 0 ? keys_.back().time - duration_ : keys_[next_ - 1].time;
    return keys_[next_].time - before;
}

}  // namespace engine
