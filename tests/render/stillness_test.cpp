#include "engine/render/stillness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace {
using engine::StillnessTracker;

// Frames of one thing's state, the game time each is drawn at, and whether
// it counts as still after each.
struct Frame {
    int state;
    double time;
    bool seen;
    bool still;
};

void Play(StillnessTracker& tracker, const void* key, std::initializer_list<Frame> frames) {
    int at = 0;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(at++);
        if (frame.seen) {
            EXPECT_EQ(tracker.Still(key, std::uint64_t(frame.state), frame.time), frame.still);
        }
        tracker.EndFrame();
    }
}

// Four frames or a second, whichever comes first.
TEST(StillnessTest, AThingSettlesAfterAWhileUnchangedAndAnyChangeOrAbsenceUnsettlesItAtOnce) {
    StillnessTracker tracker(4, 1.0);
    int door = 0;
    Play(tracker, &door,
         {
             {1, 0.0, true, false},
             {1, 0.0, true, false},
             {1, 0.0, true, false},  // time standing:
             {1, 0.0, true, true},   // four frames
             {1, 0.0, true, true},   // and it stays
             {2, 0.1, true, false},  // swung: out at once
             {3, 0.2, true, false},
             {3, 0.3, true, false},
             {3, 0.4, true, false},
             {3, 0.5, true, true},
             {3, 0.6, false, false},  // hidden for a frame
             {3, 0.7, true, false},
             {3, 0.8, true, false},
             {3, 0.9, true, false},
             {3, 1.0, true, true},
             {4, 1.0, true, false},
             {4, 2.0, true, true},  // or a second, in two frames
         });
}

TEST(StillnessTest, ThingsSettleEachOnItsOwnAndOnlyTheSeenAreKept) {
    StillnessTracker tracker(2, 10.0);
    int wall = 0, dog = 0;
    for (int frame = 0; frame < 4; ++frame) {
        bool wallStill = tracker.Still(&wall, 7, 0.0);
        bool dogStill = tracker.Still(&dog, std::uint64_t(frame), 0.0);  // walks every frame
        tracker.EndFrame();
        EXPECT_EQ(wallStill, frame >= 1);
        EXPECT_FALSE(dogStill);
    }
    EXPECT_EQ(tracker.tracked(), 2);
    tracker.Still(&wall, 7, 0.0);
    tracker.EndFrame();
    EXPECT_EQ(tracker.tracked(), 1);
}
}  // namespace
