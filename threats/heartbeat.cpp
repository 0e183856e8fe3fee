/*
 * Plays a beat whose pace and volume follow how far the watched countdown has fallen below
 * StartSeconds. Each Update asks CountdownRuns whether the count is moving, then blends both
 * settings by urgency. When either rules a beat out, beating_ is cleared, so the next spell opens
 * with a beat at once.
 */
#include "threats/heartbeat.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/game_manager.h"
#include "game/sound_variety.h"
#include "threats/house_timers.h"

void Heartbeat::Awake() {
    if (!Source) Source = &OwnAudioSource(*this);
}

float Heartbeat::urgency() const {
    // With the default 60, a count of 90 gives -0.5 and silence, and 30 gives 0.5.
    if (!Countdown || StartSeconds <= 0.0f) return -1.0f;
    return std::min(1.0f, 1.0f - Countdown->timeCount / StartSeconds);
}

// Running: the count fell since the last frame and is not yet used up.
bool Heartbeat::CountdownRuns() {
    if (!Countdown || !Countdown->isActiveAndEnabled()) return false;
    const float count = Countdown->timeCount;
    const bool fell = count < lastCount_;
    // It starts at -1, so the first frame with time left only records the count.
    lastCount_ = count;
    const auto& state = GameManager::Instance();
    return fell && count > 0.0f && state.Objectives >= 1 && !state.lost();
}

void Heartbeat::Update() {
    const bool runs = CountdownRuns();
    const float u = urgency();
    if (!runs || u < 0.0f) {
        beating_ = false;
        return;
    }
    // At u = 0.5 the defaults give 0.625 seconds and volume 0.5.
    const float interval = std::lerp(SlowInterval, FastInterval, u);
    sinceBeat_ += engine::Time::deltaTime();
    if (beating_ && sinceBeat_ < interval) return;
    beating_ = true;  // the first beat comes at once
    sinceBeat_ = 0.0f;
    if (Source && Source->isActiveAndEnabled()) Source->PlayOneShot(Clip, std::lerp(QuietVolume, LoudVolume, u));
}

void Heartbeat::Reflect(engine::Fields& f) {
    f("Countdown", Countdown);
    f("Source", Source);
    f("Clip", Clip);
    f("StartSeconds", StartSeconds, {0, 3600});
    f("SlowInterval", SlowInterval, {0.1, 10});
    f("FastInterval", FastInterval, {0.1, 10});
    f("QuietVolume", QuietVolume, {0, 1});
    f("LoudVolume", LoudVolume, {0, 1});
}
