#pragma once
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Component;
}  // namespace engine

// The audio source on the owner's object; one that plays only when asked is
// added when there is none.
engine::AudioSource& OwnAudioSource(engine::Component& owner);

// A sound heard again and again (a step, a creak) drawn each time from a few
// takes, never the same take twice running, a little louder or softer and
// higher or lower, so that it does not machine-gun.
class SoundVariety {
public:
    // Plays one of `clips` as a one-shot at `volume`, varied by up to
    // `variation` (a fraction) either way, its pitch by a fifth of that; the
    // clip played, or "" for none.
    std::string PlayOn(engine::AudioSource& source, const std::vector<std::string>& clips, float volume,
                       float variation);

private:
    int last_ = -1;
};
