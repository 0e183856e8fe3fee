/*
 * Plays a creak through the audio source on its own object. Awake has to find that source first,
 * and Play stays silent while the component is disabled or its object inactive.
 */
#include "interaction/creak.h"

#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

void Creak::Awake() { source_ = &OwnAudioSource(*this); }

void Creak::Play() {
    // A door moved while its house is hidden makes no sound.
    if (source_ && isActiveAndEnabled()) variety_.PlayOn(*source_, Clips, Volume, VolumeVariation);
}

void Creak::Of(engine::Component& mover) {
    if (auto* creak = mover.GetComponent<Creak>()) creak->Play();
}

void Creak::Reflect(engine::Fields& f) {
    f("Clips", Clips);
    f("Volume", Volume, {0, 1});
    f("VolumeVariation", VolumeVariation, {0, 1});
}
