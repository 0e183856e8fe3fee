#pragma once
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/animation/animation_components.h"
#include "tests/support/engine_fixture.h"

// A headless engine with the animation components registered.
class AnimationTest : public testing_support::EngineTest {
protected:
    AnimationTest() { engine::RegisterAnimationComponents(engine->registry()); }

    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};
