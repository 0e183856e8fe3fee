/*
 * Checks that a particle system fills to its cap while playing, empties once stopped, and stops
 * and restarts with the active state of its object.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

class ParticleSystemTest : public testing_support::EngineTest {};

TEST_F(ParticleSystemTest, ParticlesFlowWhilePlayingAndFadeAfterStop) {
    OpenJson(R"({"objects": [{"name": "Blood", "position": [1, 2, 3], "components": [{"type": "ParticleSystem",
        "fields": {"rate": 20, "lifetime": 0.5, "maxParticles": 6}}]}]})");
    engine::GameObject* blood = Object("/Blood");
    auto& effect = *blood->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(effect.isPlaying()) << "plays on awake";
    // 20 a second living 0.5 s each would keep about 10 alive, so the cap of 6 is what decides the
    // count.
    Seconds(1.0f);
    EXPECT_EQ(effect.particles().size(), 6u) << "capped by maxParticles";
    EXPECT_GT(effect.particles().front().position.y, 2.0f) << "emitted upwards from the object";

    effect.Stop();
    // Longer than the 0.5 s lifetime, so even the last particle emitted has expired.
    Seconds(0.6f);
    EXPECT_TRUE(effect.particles().empty());

    effect.Play();
    Seconds(0.2f);
    blood->SetActive(false);
    EXPECT_TRUE(effect.particles().empty());
    EXPECT_FALSE(effect.isPlaying());
    blood->SetActive(true);
    EXPECT_TRUE(effect.isPlaying());
}

}  // namespace
