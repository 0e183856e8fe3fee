#include "engine/animation/animation.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void AnimationClip::Reflect(Fields& f) {
    f("name", name);
    f("duration", duration, {0, 3600});
    f("easing", easing);
    f("loop", loop);
    f("poses", poses);
    f("events", events);
}

bool Animation::Play(std::string_view name) {
    const AnimationClip* found = FindClip(name);
    if (!found) {
        // Players ask every frame; one line is enough.
        if (reported_.insert(std::string(name)).second)
            Log::Error("Animation on \"" + gameObject().path() + "\" has no clip named \"" + std::string(name) + "\"");
        return false;
    }
    if (IsPlaying(name)) return true;
    playing_ = found->name;
    motion_.Begin(gameObject(), found->poses, found->duration, found->easing, found->loop, "Animation");
    return true;
}

void Animation::Stop() { motion_.Stop(); }

void Animation::OnEnable() {
    AnimationSystem::JoinCurrent(*this);
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::Reflect(Fields& f) {
    f("clips", clips);
    f("clip", clip);
    f("playAutomatically", playAutomatically);
}

void Animation::Advance(float deltaTime) {
    motion_.Advance(gameObject(), deltaTime);
    if (const AnimationClip* playing = FindClip(playing_))
        FireAnimationEvents(*this, playing->events, motion_, reportedEvents_);
}

const AnimationClip* Animation::FindClip(std::string_view name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace engine
