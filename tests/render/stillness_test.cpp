#include "engine/render/stillness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace {
using engine::StillnessTracker;

// Frames of one thing's state, and whether it counts as still after each.
struct Frame {
    int state;
    bool seen;
    bool still;
};

void Play(StillnessTracker& tracker, const void* key, std::initializer_list<Frame> frames) {
    int at = 0;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(at++);
        if (frame.seen) {
            EXPECT_EQ(tracker.Still(key, std::uint64_t(frame.state)), frame.still);
        }
        tracker.EndFrame();
    }
}

TEST(StillnessTest, AThingSettlesAfterItsFramesUnchangedAndAnyChangeOrAbsenceUnsettlesItAtOnce) {
    StillnessTracker tracker(3);
    int door = 0;
    Play(tracker, &door,
         {
             {1, true, false}, {1, true, false}, {1, true, true},  // settles on its third frame
             {1, true, true},                                      // and stays
             {2, true, false},                                     // swung: out at once
             {3, true, false}, {3, true, false}, {3, true, true},  // at rest again, three frames later
             {3, false, false},                                    // hidden for a frame
             {3, true, false}, {3, true, false}, {3, true, true},  // back: counted afresh
         });
}

TEST(StillnessTest, ThingsSettleEachOnItsOwnAndOnlyTheSeenAreKept) {
    StillnessTracker tracker(2);
    int wall = 0, dog = 0;
    for (int frame = 0; frame < 4; ++frame) {
        bool wallStill = tracker.Still(&wall, 7);
        bool dogStill = tracker.Still(&dog, std::uint64_t(frame));  // walks every frame
        tracker.EndFrame();
        EXPECT_EQ(wallStill, frame >= 1);
        EXPECT_FALSE(dogStill);
    }
    EXPECT_EQ(tracker.tracked(), 2);
    tracker.Still(&wall, 7);
    tracker.EndFrame();
    EXPECT_EQ(tracker.tracked(), 1);
}
}  // namespace
