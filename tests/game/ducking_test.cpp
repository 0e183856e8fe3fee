/*
 * Plays a looping wind beside a story sound and follows the volume the null audio backend receives
 * for the wind. The scene is built in SetUp with a duck to 0.3, an attack of 0.1 s and a release
 * of 0.5 s, and the test samples between and after those times.
 */
#include "game/ducking.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "tests/support/engine_fixture.h"

namespace {
using nlohmann::json;

class DuckingTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        json wind = {{"type", "AudioSource"}, {"fields", {{"clip", "wind"}, {"loop", true}, {"group", "ambience"}}}};
        json story = {{"type", "AudioSource"}, {"fields", {{"clip", "door_slam"}, {"playOnAwake", false}}}};
        json ducking = {
            {"type", "Ducking"},
            {"fields", {{"Clips", {"door_slam", "scream"}}, {"DuckedVolume", 0.3}, {"Attack", 0.1}, {"Release", 0.5}}}};
        OpenJson(json{{"objects",
                       {{{"name", "Wind"}, {"components", {wind}}},
                        {{"name", "Story"}, {"components", {story}}},
                        {{"name", "Mixer"}, {"components", {ducking}}}}}});
        Frames(1);
    }
    // What the backend is told of the wind.
    float Wind() {
        auto& backend = dynamic_cast<engine::NullAudioBackend&>(engine->GetSystem<engine::AudioSystem>().backend());
        for (const auto* voice : backend.playing())
            if (voice->clip == "wind") return voice->params.volume;
        // No real volume is negative, so a wind that has stopped fails the checks against 0.3 and
        // 1.
        return -1.0f;
    }
};

TEST_F(DuckingTest, TheAmbienceMakesWayWhileAStorySoundPlaysAndComesBackAfter) {
    EXPECT_FLOAT_EQ(Wind(), 1.0f);
    Object("/Story")->GetComponent<engine::AudioSource>()->Play();  // door_slam, 1 s
    Frames(3);
    EXPECT_LT(Wind(), 0.9f) << "falling";
    EXPECT_GT(Wind(), 0.3f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Wind(), 0.3f);
    // A little over 1.1 s since Play: the 1 s slam has ended and the 0.5 s release is only partly
    // done.
    Seconds(0.8f);  // the slam is over
    EXPECT_GT(Wind(), 0.3f);
    EXPECT_LT(Wind(), 1.0f) << "rising over the release";
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Wind(), 1.0f);

    Object("/Story")->GetComponent<engine::AudioSource>()->Play();
    Seconds(0.3f);
    // The slam is still sounding here, so the volume must return within one frame, without waiting
    // for the release.
    Object("/Mixer")->SetActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(Wind(), 1.0f) << "nothing ducks it once the mixer is gone";
}

}  // namespace
