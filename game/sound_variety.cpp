/*
 * Plays repeated sounds with a changing take, volume and pitch, and finds or adds the audio source
 * for an object. SoundVariety remembers the index of its last take, so each repeating sound needs
 * its own instance.
 */
#include "game/sound_variety.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"

engine::AudioSource& OwnAudioSource(engine::Component& owner) {
    if (auto* source = owner.GetComponent<engine::AudioSource>()) return *source;
    auto* added = owner.gameObject().AddComponent<engine::AudioSource>();
    added->playOnAwake = false;
    return *added;
}

std::string SoundVariety::PlayOn(engine::AudioSource& source, const std::vector<std::string>& clips, float volume,
                                 float variation) {
    const int count = int(clips.size());
    if (count == 0) return "";
    int take = engine::Random::Range(0, count);
    // On a repeat, steps on by 1 to count - 1 places, which cannot land on the same take: with 3
    // clips and take 2, the result is 0 or 1.
    if (count > 1 && take == last_) take = (take + 1 + engine::Random::Range(0, count - 1)) % count;
    last_ = take;
    // A variation of 0.5 gives 0.5 to 1.5 times the volume and a pitch from 0.9 to 1.1.
    const float spread = std::clamp(variation, 0.0f, 1.0f), pitchSpread = spread / 5.0f;
    source.PlayOneShot(clips[size_t(take)], std::max(0.0f, volume * (1.0f + engine::Random::Range(-spread, spread))),
                       1.0f + engine::Random::Range(-pitchSpread, pitchSpread));
    return clips[size_t(take)];
}
