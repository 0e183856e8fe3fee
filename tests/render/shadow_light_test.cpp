#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/light.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::Light;

class ShadowLightTest : public testing_support::EngineTest {};

// Lamps along a street: a dim one at the origin, a brighter one 6 m east, a
// still brighter one beside the first that casts no shadows, a spot 6 m
// west shining north, and a moon that would light everything.
TEST_F(ShadowLightTest, TheLampLightingThePointMostIsChosenAmongThoseThatCastShadows) {
    OpenJson(R"({"objects": [
        {"name": "Near", "position": [0, 2.6, 0], "components": [
            {"type": "Light", "fields": {"intensity": 1.0, "range": 10, "shadows": true}}]},
        {"name": "Bright", "position": [6, 2.6, 0], "components": [
            {"type": "Light", "fields": {"intensity": 3.0, "range": 10, "shadows": true}}]},
        {"name": "Plain", "position": [0.5, 2.6, 0], "components": [
            {"type": "Light", "fields": {"intensity": 5.0, "range": 10}}]},
        {"name": "Spot", "position": [-6, 1, 0], "components": [
            {"type": "Light", "fields": {"type": "Spot", "intensity": 10.0, "range": 10, "spotAngle": 30,
                                         "shadows": true}}]},
        {"name": "Moon", "rotation": [60, 0, 0], "components": [
            {"type": "Light", "fields": {"type": "Directional", "intensity": 5.0, "shadows": true}}]}]})");
    std::vector<const Light*> lights;
    for (const char* name : {"/Near", "/Bright", "/Plain", "/Spot", "/Moon"})
        lights.push_back(Object(name)->GetComponent<Light>());
    lights.push_back(nullptr);  // a list with a gap in it is no fault

    struct Case {
        glm::vec3 at;
        const char* chosen;  // null: none
    } cases[] = {
        {{0, 1, 0}, "/Near"},    // the nearer lamp beats the brighter far one
        {{5, 1, 0}, "/Bright"},  // until the bright one is near too
        {{-6, 1, 3}, "/Spot"},   // in the spot's beam
        {{-6, 1, -3}, "/Near"},  // behind the spot: its light does not reach
        {{50, 1, 0}, nullptr},   // out of every lamp's range; the moon casts none
    };
    for (const Case& c : cases) {
        const Light* chosen = engine::StrongestShadowLight(lights, c.at);
        std::string name = chosen ? chosen->gameObject().path() : "none";
        EXPECT_EQ(name, c.chosen ? c.chosen : "none") << "at " << c.at.x << ", " << c.at.y << ", " << c.at.z;
    }
    EXPECT_EQ(engine::StrongestShadowLight({}, glm::vec3(0)), nullptr);
}

}  // namespace
