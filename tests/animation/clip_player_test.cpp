#include "engine/animation/animation.h"
#include "engine/animation/particle_system.h"
#include "tests/animation/animation_test_fixture.h"
#include "tests/support/probe.h"

using engine::LogLevel;

namespace {

class ClipPlayerTest : public AnimationTest {
protected:
    engine::Animation& OpenDog() {
        OpenJson(R"({"objects": [{"name": "Dog", "components": [{"type": "Animation", "fields": {
            "clip": "Simple Idle",
            "clips": [{"name": "Walk", "duration": 1, "loop": true, "poses": [{"part": "", "position": [0, 1, 0]}]},
                      {"name": "Simple Idle", "duration": 0.5, "poses": [{"part": "", "position": [0, 0, 0]}]}]}}]}]})");
        return *Object("/Dog")->GetComponent<engine::Animation>();
    }
    float Height() { return Object("/Dog")->transform().localPosition.y; }
};

TEST_F(ClipPlayerTest, AskingForThePlayingClipLetsItContinue) {
    engine::Animation& dog = OpenDog();
    EXPECT_EQ(dog.playingClip(), "Simple Idle");
    ASSERT_TRUE(dog.Play("Walk"));
    Seconds(0.25f);
    EXPECT_NEAR(Height(), 0.25f, 1e-3f);
    EXPECT_TRUE(dog.Play("Walk"));  // asked again every frame by the companion
    Seconds(0.25f);
    EXPECT_NEAR(Height(), 0.5f, 1e-3f);
    Seconds(1.0f);
    EXPECT_NEAR(Height(), 0.5f, 1e-3f) << "a loop goes there and back, 1.5 s in it is half way back";
    EXPECT_TRUE(dog.IsPlaying("Walk"));

    dog.Play("Simple Idle");
    EXPECT_EQ(dog.playingClip(), "Simple Idle");
    EXPECT_FALSE(dog.IsPlaying("Walk"));
    Seconds(0.5f);
    EXPECT_NEAR(Height(), 0.0f, 1e-3f);
    EXPECT_FALSE(dog.isPlaying());
}

TEST_F(ClipPlayerTest, UnknownClipIsReportedOnceAndPlaysNothing) {
    engine::Animation& dog = OpenDog();
    Seconds(1.0f);
    EXPECT_FALSE(dog.Play("Run"));
    EXPECT_FALSE(dog.Play("Run"));
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "no clip named \"Run\""), 1);
    EXPECT_EQ(dog.playingClip(), "");
}

// The swing's creak is timed to the clip: an event at 0.25 s into each round.
TEST_F(ClipPlayerTest, EventsFireAtTheirTimeEachRoundOfALoop) {
    OpenJson(R"({"objects": [{"name": "Swing", "components": [{"type": "Probe"}, {"type": "Animation", "fields": {
        "clip": "Sway",
        "clips": [{"name": "Sway", "duration": 0.5, "loop": true, "poses": [{"part": "", "rotation": [20, 0, 0]}],
                   "events": [{"time": 0.25, "functionName": "Tick"}, {"time": 0.3, "functionName": "Creak"}]}]}}]}]})");
    auto& probe = *Object("/Swing")->GetComponent<testing_support::Probe>();
    Seconds(0.2f);
    EXPECT_EQ(probe.ticks, 0);
    Seconds(0.1f);
    EXPECT_EQ(probe.ticks, 1);
    Seconds(1.0f);  // one round is there and back: 1 s
    EXPECT_EQ(probe.ticks, 2);
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "animation event \"Creak\""), 1) << "once, not every round";

    Object("/Swing")->GetComponent<engine::Animation>()->Stop();
    Seconds(2.0f);
    EXPECT_EQ(probe.ticks, 2);
}

TEST_F(ClipPlayerTest, ParticlesFlowWhilePlayingAndFadeAfterStop) {
    OpenJson(R"({"objects": [{"name": "Blood", "position": [1, 2, 3], "components": [{"type": "ParticleSystem",
        "fields": {"rate": 20, "lifetime": 0.5, "maxParticles": 6}}]}]})");
    engine::GameObject* blood = Object("/Blood");
    auto& effect = *blood->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(effect.isPlaying()) << "plays on awake";
    Seconds(1.0f);
    EXPECT_EQ(effect.particles().size(), 6u) << "capped by maxParticles";
    EXPECT_GT(effect.particles().front().position.y, 2.0f) << "emitted upwards from the object";

    effect.Stop();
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
