/*
 * Checks that a repeated error is logged once per key, the text itself being the key when none is
 * given.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

using engine::LogLevel;

TEST(ErrorOnceTest, WritesEachKeyOnceWhateverItsText) {
    engine::LogCapture log;
    engine::Log::ErrorOnce errors;
    for (int frame = 0; frame < 3; ++frame) {
        errors.Report("no clip \"Walk\"");
        // The text changes with each frame but the key does not, so only frame 0 is logged.
        errors.Report("Arm", "no part \"Arm\" (frame " + std::to_string(frame) + ")");
    }
    errors.Report("Leg", "no part \"Leg\"");

    EXPECT_EQ(log.Count(LogLevel::Error, "no clip \"Walk\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "no part \"Arm\" (frame 0)"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "no part \"Leg\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}
