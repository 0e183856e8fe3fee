/*
 * Checks the clip player: starting, continuing, looping and stopping clips, and the events timed
 * within them. Scenes hold one object with its clips; a test plays a clip by name, steps the
 * engine and reads the object's height or a probe's ticks. A looping clip goes to its pose and
 * back, so one round takes twice its duration.
 */
#include "engine/animation/animation.h"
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
    // Walk raises the dog by 1 in 1 s, so on the way up the height equals the seconds played.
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
    // Simple Idle does not loop, so it has ended after its 0.5 s.
    EXPECT_FALSE(dog.isPlaying());
}

TEST_F(ClipPlayerTest, UnknownClipIsReportedOnceAndPlaysNothing) {
    engine::Animation& dog = OpenDog();
    // Outlasts the 0.5 s opening clip, so that no clip is playing when the unknown name is asked
    // for.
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
    // Reaches 1.3 s. The second round began at 1 s, so its event at 1.25 s brings the second tick.
    Seconds(1.0f);  // one round is there and back: 1 s
    EXPECT_EQ(probe.ticks, 2);
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "animation event \"Creak\""), 1) << "once, not every round";

    Object("/Swing")->GetComponent<engine::Animation>()->Stop();
    // Two more rounds would fit in here, so an unchanged count shows that stopping ends the events
    // too.
    Seconds(2.0f);
    EXPECT_EQ(probe.ticks, 2);
}

}  // namespace
