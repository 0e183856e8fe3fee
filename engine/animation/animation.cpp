/*
 * Plays named clips through one of two movers: a clip with keys runs on cycle_, one without on
 * motion_, and keyed_ records which, so clock() and isPlaying() ask the right one. Play hands the
 * mover its data, while Advance finds the clip again by name, scales the frame time by Pace, steps
 * the mover and then fires the events that step passed. OnEnable joins the animation system, which
 * calls Advance once a frame.
 */
#include "engine/animation/animation.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
// How quickly the measured ground speed follows the object: about a tenth of
// a second, so one uneven frame does not jerk the legs.
constexpr float kSpeedFollowRate = 8.0f;
}  // namespace

void AnimationClip::Reflect(Fields& f) {
    f("name", name);
    f("duration", duration, {0, 3600});
    f("easing", easing);
    f("loop", loop);
    f("poses", poses);
    f("events", events);
    f("keys", keys);
    f("groundSpeed", groundSpeed, {0, 1000});
}

bool Animation::Play(std::string_view name) {
    const AnimationClip* found = FindClip(name);
    if (!found) {
        // Players ask every frame; one line is enough.
        errors_.Report(name,
                       "Animation on \"" + gameObject().path() + "\" has no clip named \"" + std::string(name) + "\"");
        return false;
    }
    // A clip that has ended no longer counts as playing, so asking for it again starts it over.
    if (IsPlaying(name)) return true;
    playing_ = found->name;
    motion_.Stop();
    cycle_.Stop();
    keyed_ = !found->keys.empty();
    if (keyed_)
        cycle_.Begin(gameObject(), found->keys, found->duration, found->easing, found->loop, "Animation");
    else
        motion_.Begin(gameObject(), found->poses, found->duration, found->easing, found->loop, "Animation");
    return true;
}

void Animation::Stop() {
    motion_.Stop();
    cycle_.Stop();
}

void Animation::OnEnable() {
    AnimationSystem::JoinCurrent(*this);
    lastPosition_.reset();  // it may have been put elsewhere while away
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::Reflect(Fields& f) {
    f("clips", clips);
    f("clip", clip);
    f("playAutomatically", playAutomatically);
}

void Animation::Advance(float deltaTime) {
    const AnimationClip* playing = FindClip(playing_);
    // If the clip has since left the list, the mover still finishes at plain frame time, but no
    // events fire.
    const float step = deltaTime * (playing ? Pace(*playing, deltaTime) : 1.0f);
    if (keyed_)
        cycle_.Advance(gameObject(), step);
    else
        motion_.Advance(gameObject(), step);
    if (playing) FireAnimationEvents(*this, playing->events, clock(), eventErrors_);
}

float Animation::Pace(const AnimationClip& clip, float deltaTime) {
    const glm::vec3 at = transform().position();
    if (lastPosition_ && deltaTime > 0.0f) {
        const float speed = glm::length(glm::vec2(at.x - lastPosition_->x, at.z - lastPosition_->z)) / deltaTime;
        // Closes part of the gap each frame: at 0.025 s the factor is 0.2, so a jump from 0 to 5
        // reads as 1 at first. The cap at 1 stops frames over 0.125 s from overshooting.
        groundSpeed_ += (speed - groundSpeed_) * std::min(1.0f, deltaTime * kSpeedFollowRate);
    }
    lastPosition_ = at;
    // Tested only after measuring, so the smoothed speed is already current when a clip with a
    // ground speed starts.
    if (clip.groundSpeed <= 0.0f) return 1.0f;
    return std::clamp(groundSpeed_ / clip.groundSpeed, 0.0f, AnimationClip::kMaxPace);
}

const MotionClock& Animation::clock() const {
    if (keyed_) return cycle_;
    return motion_;
}

const AnimationClip* Animation::FindClip(std::string_view name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace engine
