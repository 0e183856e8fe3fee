/*
 * Gives the animation tests a vector comparison by component, so a failure names the axis that is
 * off; the default tolerance is 0.001.
 */
#pragma once
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "tests/support/engine_fixture.h"

class AnimationTest : public testing_support::EngineTest {
protected:
    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};
