#include "app/desktop/render_scale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace {
using app::ChooseRenderScale;
using app::RenderScaleProbe;

float Fps(float fps) { return 1.0f / fps; }

TEST(RenderScaleTest, TheLargestScaleThatHoldsSixtyFramesIsChosen) {
    struct Case {
        float full;
        std::optional<float> least;
        float chosen;
    };
    for (const Case& c : std::vector<Case>{
             {Fps(86), std::nullopt, 1.0f},
             {Fps(60), std::nullopt, 1.0f},
             {Fps(45), std::nullopt, 0.85f},  // 45 / 0.85^2 = 62
             {Fps(31), std::nullopt, 0.7f},   // 31 / 0.7^2 = 63
             // Most of the cost does not shrink with the pixels: 0.7 would give 45 fps.
             {Fps(31), Fps(80), 0.5f},   // 0.5 gives 61 fps
             {Fps(40), Fps(120), 0.7f},  // 0.7 gives 63 fps
             {Fps(12), Fps(90), 0.35f},  // 0.35 gives 64 fps
             {0.0492f, 0.0117f, 0.5f},   // 0.5 gives 52 fps: sharp enough, though 0.35 would hold 60
             {Fps(16), Fps(30), 0.25f},  // nothing holds 60: the least scale
             {Fps(30), Fps(29), 0.25f},  // a smaller view no faster
             {0.0f, std::nullopt, 1.0f},
         }) {
        SCOPED_TRACE(testing::Message() << 1 / c.full << " fps, " << (c.least ? 1 / *c.least : 0)
                                        << " fps at the least scale");
        EXPECT_EQ(ChooseRenderScale(c.full, c.least), c.chosen);
    }
}

// Feeds the probe frames of the given times at each scale it asks for, and
// `lessDetail` for frames it asks with less detail.
RenderScaleProbe Measured(float full, float least, std::vector<float>* asked = nullptr,
                          std::optional<float> lessDetail = std::nullopt) {
    RenderScaleProbe probe(lessDetail.has_value());
    for (int frame = 0; frame < 100 && !probe.done(); ++frame) {
        if (asked && (asked->empty() || asked->back() != probe.scale())) asked->push_back(probe.scale());
        probe.Add(probe.lessDetail() ? *lessDetail : probe.scale() == 1.0f ? full : least);
    }
    return probe;
}

TEST(RenderScaleTest, TheProbeTimesFullSizeThenTheLeastScaleOnlyWhenFullSizeIsTooSlow) {
    std::vector<float> asked;
    RenderScaleProbe fast = Measured(Fps(90), Fps(200), &asked);
    ASSERT_TRUE(fast.done());
    EXPECT_EQ(fast.scale(), 1.0f);
    EXPECT_EQ(asked, std::vector<float>{1.0f});
    EXPECT_EQ(fast.Report(), "Render scale 1.00 chosen: 1.00 drew at 90 fps");

    asked.clear();
    RenderScaleProbe slow = Measured(Fps(40), Fps(120), &asked);
    ASSERT_TRUE(slow.done());
    EXPECT_EQ(slow.scale(), 0.7f);
    EXPECT_EQ(asked, (std::vector<float>{1.0f, 0.25f}));
    EXPECT_EQ(slow.Report(), "Render scale 0.70 chosen: 1.00 drew at 40 fps, 0.25 drew at 120 fps");
}

TEST(RenderScaleTest, BelowASharpScaleTheProbeTriesLessDetailAndTakesItWhenItBuysALargerScale) {
    struct Case {
        float lessDetailFps;
        float chosen;
        bool lessDetail;
    };
    // 1.00 at 12 fps and 0.25 at 45 fps: full detail holds only 0.25.
    for (const Case& c : std::vector<Case>{
             {62, 0.5f, true},
             {100, 0.7f, true},
             {47, 0.35f, true},   // not sharp, but sharper than full detail gets
             {40, 0.5f, true},    // nothing holds, and sharp costs under a fifth more than soft
             {36, 0.25f, false},  // sharp costs a fifth more than soft: full detail stays
             {30, 0.25f, false},  // less detail no cheaper: full detail stays
         }) {
        char report[160];
        std::snprintf(report, sizeof report,
                      "Render scale %.2f chosen: 1.00 drew at 12 fps, 0.25 drew at 45 fps, 0.50 drew at %.0f fps "
                      "with less detail (%s)",
                      double(c.chosen), double(c.lessDetailFps), c.lessDetail ? "taken" : "not taken");
        SCOPED_TRACE(report);
        std::vector<float> asked;
        RenderScaleProbe probe = Measured(Fps(12), Fps(45), &asked, Fps(c.lessDetailFps));
        ASSERT_TRUE(probe.done());
        EXPECT_EQ(asked, (std::vector<float>{1.0f, 0.25f, app::kSharpScale}));
        EXPECT_EQ(probe.scale(), c.chosen);
        EXPECT_EQ(probe.lessDetail(), c.lessDetail);
        EXPECT_EQ(probe.Report(), report);
    }

    // Sharp enough at full detail, or the detail the player's: nothing more is tried.
    for (bool mayLowerDetail : {true, false}) {
        std::vector<float> asked;
        RenderScaleProbe probe = Measured(Fps(31), mayLowerDetail ? Fps(80) : Fps(45), &asked,
                                          mayLowerDetail ? std::optional<float>(Fps(200)) : std::nullopt);
        EXPECT_EQ(asked, (std::vector<float>{1.0f, 0.25f}));
        EXPECT_FALSE(probe.lessDetail());
    }
}

TEST(RenderScaleTest, TheFirstFramesAndAStallAreNotCounted) {
    RenderScaleProbe probe;
    // Making the GL objects: slow, and not counted.
    for (int i = 0; i < RenderScaleProbe::kUntimedFrames; ++i) probe.Add(1.0f);
    // One stall among the timed frames does not move the median.
    for (float t : {Fps(90), Fps(90), 0.5f, Fps(90), Fps(90)}) probe.Add(t);
    ASSERT_TRUE(probe.done());
    EXPECT_EQ(probe.scale(), 1.0f);
}

}  // namespace
