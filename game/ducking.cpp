/*
 * Moves the volume of one mix group towards a target each frame, lower while a listed clip plays
 * and full otherwise. Update keeps the current level in volume_, and OnDisable resets both it and
 * the group.
 */
#include "game/ducking.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/fields.h"
#include "engine/core/time.h"

bool Ducking::StoryPlays() const {
    const auto& mixer = engine::AudioSystem::Current();
    return std::any_of(Clips.begin(), Clips.end(), [&](const std::string& clip) { return mixer.IsPlayingClip(clip); });
}

void Ducking::Update() {
    const bool duck = StoryPlays();
    const float target = duck ? DuckedVolume : 1.0f;
    const float span = std::max(duck ? Attack : Release, 1e-3f);
    // A constant rate that covers the whole range in span seconds: from 1 to 0.35 in 0.15 seconds,
    // a 0.015 second frame moves 0.065. The floor on span avoids dividing by zero.
    const float step = (1.0f - DuckedVolume) * engine::Time::unscaledDeltaTime() / span;
    volume_ = volume_ > target ? std::max(target, volume_ - step) : std::min(target, volume_ + step);
    engine::AudioSystem::Current().SetGroupVolume(Group, volume_);
}

// The group is heard in full again once nothing ducks it.
void Ducking::OnDisable() {
    volume_ = 1.0f;
    if (auto* mixer = engine::AudioSystem::Find()) mixer->SetGroupVolume(Group, 1.0f);
}

void Ducking::Reflect(engine::Fields& f) {
    f("Group", Group);
    f("Clips", Clips);
    f("DuckedVolume", DuckedVolume, {0, 1});
    f("Attack", Attack, {0, 10});
    f("Release", Release, {0, 10});
}
