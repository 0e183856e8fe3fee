#include "engine/render/light_flicker.h"

#include <gtest/gtest.h>

#include "engine/render/light.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::LightFlicker;

class LightFlickerTest : public testing_support::EngineTest {};

TEST_F(LightFlickerTest, LevelsFollowTheLettersAndBlendBetweenSteps) {
    struct Case {
        const char* pattern;
        float time, level;
    } cases[] = {
        {"m", 0.3f, 1.0f},    // 'm' is the light's own brightness
        {"a", 0.3f, 0.0f},    // 'a' is dark
        {"am", 0.05f, 0.5f},  // halfway from the first step to the second
        {"am", 0.15f, 0.5f},  // and back round to the first
        {"ma", 0.2f, 1.0f},   // the pattern repeats
        {"", 0.3f, 1.0f},     // nothing to play: steady
        {"m?m", 0.1f, 1.0f},  // a character that is no step: full
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LightFlicker::Level(c.pattern, 10.0f, c.time), c.level, 1e-4f) << c.pattern << " at " << c.time;
    EXPECT_NEAR(LightFlicker::Level("z", 10.0f, 0.0f), 25.0f / 12.0f, 1e-4f);
    EXPECT_EQ(LightFlicker::Level("am", 0.0f, 0.5f), 1.0f) << "a stopped pattern holds the light steady";
}

TEST_F(LightFlickerTest, TheLampDimsToItsPatternAndIsRestoredWhenTheFlickerStops) {
    OpenJson(R"({"objects": [{"name": "Lamp", "components": [
        {"type": "Light", "fields": {"intensity": 2.0}},
        {"type": "LightFlicker", "fields": {"pattern": "mmaa", "stepsPerSecond": 2}}]}]})");
    auto* light = Object("/Lamp")->GetComponent<engine::Light>();
    auto* flicker = Object("/Lamp")->GetComponent<LightFlicker>();
    Seconds(0.25f);
    EXPECT_NEAR(light->intensity, 2.0f, 0.05f);
    Seconds(1.0f);  // 1.25 s in: the dark steps
    EXPECT_LT(light->intensity, 0.3f);
    flicker->SetEnabled(false);
    Frames(1);
    EXPECT_FLOAT_EQ(light->intensity, 2.0f);
}

}  // namespace
