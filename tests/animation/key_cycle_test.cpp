#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animation.h"
#include "tests/animation/animation_test_fixture.h"
#include "tests/support/probe.h"

using engine::LogLevel;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A leg that swings forward, back and forward again over a 1 s step; its
// walk's pace follows the body over the ground at 2 m/s.
class KeyCycleTest : public AnimationTest {
protected:
    engine::Animation& OpenLeg(const char* clipFields) {
        OpenJson(std::string(R"({"objects": [{"name": "Dog", "components": [{"type": "Probe"},
            {"type": "Animation", "fields": {"clip": "Walk", "clips": [{"name": "Walk", "duration": 1, )") +
                 clipFields + R"(, "keys": [
                {"time": 0.25, "poses": [{"part": "Leg", "rotation": [30, 0, 0]}]},
                {"time": 0.75, "poses": [{"part": "Leg", "rotation": [-30, 0, 0]}]}]}]}}],
            "children": [{"name": "Leg"}]}]})");
        return *Object("/Dog")->GetComponent<engine::Animation>();
    }
    float Swing() { return glm::degrees(glm::pitch(Object("/Dog/Leg")->transform().localRotation)); }
    // Steps `seconds` with the dog walking along x at `speed`.
    void Walk(float speed, float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) {
            Object("/Dog")->transform().localPosition.x += speed * kFrame;
            engine->Step(kFrame);
        }
    }
};

TEST_F(KeyCycleTest, ALoopCyclesThroughItsKeysAndBackToTheFirstEachRound) {
    OpenLeg(R"("loop": true, "events": [{"time": 0.5, "functionName": "Tick"}])");
    const struct {
        float at, swing;
    } expected[] = {{0.25f, 30}, {0.5f, 0}, {0.75f, -30}, {1.0f, 0}, {1.25f, 30}, {2.75f, -30}, {3.1f, 12}};
    float now = 0.0f;
    for (const auto& key : expected) {
        Seconds(key.at - now);
        now = key.at;
        EXPECT_NEAR(Swing(), key.swing, 0.5f) << key.at << " s in";
    }
    EXPECT_EQ(Object("/Dog")->GetComponent<testing_support::Probe>()->ticks, 3) << "once a round";
}

TEST_F(KeyCycleTest, WithoutALoopTheClipStopsAtItsLastKey) {
    engine::Animation& walk = OpenLeg(R"("loop": false)");
    Seconds(0.9f);
    EXPECT_FALSE(walk.isPlaying());
    EXPECT_NEAR(Swing(), -30.0f, 0.5f);
    Seconds(1.0f);
    EXPECT_NEAR(Swing(), -30.0f, 0.5f);
}

// Rounds counted by an event in each: its own pace at 2 m/s, twice as fast at
// 4, held still with the body, and no faster than kMaxPace when it is carried
// off at a run.
TEST_F(KeyCycleTest, ThePaceFollowsTheGroundSpeed) {
    const struct {
        float speed;
        int rounds;
    } cases[] = {{0.0f, 0}, {2.0f, 4}, {4.0f, 8}, {100.0f, int(4 * engine::AnimationClip::kMaxPace)}};
    for (const auto& c : cases) {
        OpenLeg(R"("loop": true, "groundSpeed": 2, "events": [{"time": 0.5, "functionName": "Tick"}])");
        Walk(c.speed, 4.0f);
        EXPECT_EQ(Object("/Dog")->GetComponent<testing_support::Probe>()->ticks, c.rounds) << c.speed << " m/s";
        if (c.speed == 0.0f) {
            EXPECT_NEAR(Swing(), 0.0f, 0.5f) << "standing, the leg stays put";
        }
    }
}

TEST_F(KeyCycleTest, ALoopOfNoTimeIsReportedAndHeldAtItsLastKey) {
    OpenJson(R"({"objects": [{"name": "Dog", "components": [{"type": "Animation", "fields": {"clip": "Walk",
        "clips": [{"name": "Walk", "duration": 0, "loop": true,
                   "keys": [{"time": 0, "poses": [{"part": "", "position": [0, 1, 0]}]}]}]}}]}]})");
    auto& clips = *Object("/Dog")->GetComponent<engine::Animation>();
    for (int frame = 0; frame < 30; ++frame) {
        clips.Play("Walk");  // as a companion asks, every frame
        engine->Step(kFrame);
    }
    ExpectNear(Object("/Dog")->transform().localPosition, {0, 1, 0});
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "loops its keys with a duration of 0"), 1);
}

}  // namespace
