#include "app/desktop/render_scale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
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

// How long a frame takes at a scale, with less detail or not.
using Frames = std::function<float(float scale, bool lessDetail)>;

// Frames that cost as FrameCost fits these two times; with less detail,
// `lessShare` of that.
Frames Fitted(float full, float least, float lessShare = 1.0f) {
    const app::FrameCost cost = app::FrameCost::Fit(full, least);
    return [=](float scale, bool lessDetail) { return cost.Seconds(scale) * (lessDetail ? lessShare : 1.0f); };
}

// Feeds the probe frames as `frames` times them at each scale and detail it
// asks for; the scales asked, in order, go to `asked`.
RenderScaleProbe Measured(const Frames& frames, bool mayLowerDetail = false, std::vector<float>* asked = nullptr) {
    RenderScaleProbe probe(mayLowerDetail);
    for (int frame = 0; frame < 200 && !probe.done(); ++frame) {
        if (asked && (asked->empty() || asked->back() != probe.scale())) asked->push_back(probe.scale());
        probe.Add(frames(probe.scale(), probe.lessDetail()));
    }
    return probe;
}

TEST(RenderScaleTest, TheProbeTimesFullSizeThenTheLeastScaleOnlyWhenFullSizeIsTooSlow) {
    std::vector<float> asked;
    RenderScaleProbe fast = Measured(Fitted(Fps(90), Fps(200)), false, &asked);
    ASSERT_TRUE(fast.done());
    EXPECT_EQ(fast.scale(), 1.0f);
    EXPECT_EQ(asked, std::vector<float>{1.0f});
    EXPECT_EQ(fast.Report(), "Render scale 1.00 chosen: 1.00 drew at 90 fps");

    // The scale the two times point to is timed before it is taken.
    asked.clear();
    RenderScaleProbe slow = Measured(Fitted(Fps(40), Fps(120)), false, &asked);
    ASSERT_TRUE(slow.done());
    EXPECT_EQ(slow.scale(), 0.7f);
    EXPECT_EQ(asked, (std::vector<float>{1.0f, 0.25f, 0.7f}));
    EXPECT_EQ(slow.Report(),
              "Render scale 0.70 chosen: 1.00 drew at 40 fps, 0.25 drew at 120 fps, 0.70 drew at 63 fps");
}

// Full size timed in a fast moment points to a sharp scale the frames then
// do not hold: it gives way to the next smaller, or to less detail first.
TEST(RenderScaleTest, AChosenScaleTimedTooSlowGivesWayToTheNextSmaller) {
    auto frames = [](float scale, bool lessDetail) {
        if (scale == 1.0f) return Fps(23);
        if (scale == 0.25f) return Fps(87);
        if (lessDetail) return scale == 0.5f ? Fps(52) : Fps(70);
        return scale == 0.5f ? Fps(37) : Fps(55);
    };
    std::vector<float> asked;
    RenderScaleProbe full = Measured(frames, false, &asked);
    EXPECT_EQ(asked, (std::vector<float>{1.0f, 0.25f, 0.5f, 0.35f}));
    EXPECT_EQ(full.scale(), 0.25f);
    EXPECT_EQ(full.Report(),
              "Render scale 0.25 chosen: 1.00 drew at 23 fps, 0.25 drew at 87 fps, 0.50 drew at 37 fps (too slow), "
              "0.35 drew at 55 fps (too slow)");

    asked.clear();
    RenderScaleProbe less = Measured(frames, true, &asked);
    EXPECT_EQ(asked, (std::vector<float>{1.0f, 0.25f, 0.5f}));
    EXPECT_EQ(less.scale(), 0.5f);
    EXPECT_TRUE(less.lessDetail());
    EXPECT_EQ(less.Report(),
              "Render scale 0.50 chosen: 1.00 drew at 23 fps, 0.25 drew at 87 fps, 0.50 drew at 37 fps (too slow), "
              "0.50 drew at 52 fps with less detail (taken)");
}

TEST(RenderScaleTest, BelowASharpScaleTheProbeTriesLessDetailAndTakesItWhenItBuysALargerScale) {
    struct Case {
        float lessDetailFps;
        float chosen;
        bool lessDetail;
        const char* timedAfter;  // the chosen scale timed before it is taken
    };
    // 1.00 at 12 fps and 0.25 at 45 fps: full detail holds only 0.25.
    for (const Case& c : std::vector<Case>{
             {62, 0.5f, true, ""},
             {100, 0.7f, true, ", 0.70 drew at 69 fps with less detail"},
             {47, 0.35f, true, ", 0.35 drew at 62 fps with less detail"},  // not sharp, but sharper than full detail
             {40, 0.5f, true, ""},    // nothing holds, and sharp costs under a fifth more than soft
             {36, 0.25f, false, ""},  // sharp costs a fifth more than soft: full detail stays
             {30, 0.25f, false, ""},  // less detail no cheaper: full detail stays
         }) {
        char report[200];
        std::snprintf(report, sizeof report,
                      "Render scale %.2f chosen: 1.00 drew at 12 fps, 0.25 drew at 45 fps, 0.50 drew at %.0f fps "
                      "with less detail (%s)%s",
                      double(c.chosen), double(c.lessDetailFps), c.lessDetail ? "taken" : "not taken", c.timedAfter);
        SCOPED_TRACE(report);
        const float share = Fps(c.lessDetailFps) / app::FrameCost::Fit(Fps(12), Fps(45)).Seconds(app::kSharpScale);
        std::vector<float> asked;
        RenderScaleProbe probe = Measured(Fitted(Fps(12), Fps(45), share), true, &asked);
        ASSERT_TRUE(probe.done());
        std::vector<float> expected{1.0f, 0.25f, app::kSharpScale};
        if (*c.timedAfter) expected.push_back(c.chosen);
        EXPECT_EQ(asked, expected);
        EXPECT_EQ(probe.scale(), c.chosen);
        EXPECT_EQ(probe.lessDetail(), c.lessDetail);
        EXPECT_EQ(probe.Report(), report);
    }

    // Sharp enough at full detail, or the detail the player's: no less detail is tried.
    for (bool mayLowerDetail : {true, false}) {
        bool triedLess = false;
        const Frames fitted = Fitted(Fps(31), mayLowerDetail ? Fps(80) : Fps(45), 0.2f);
        RenderScaleProbe probe = Measured(
            [&](float scale, bool lessDetail) {
                triedLess = triedLess || lessDetail;
                return fitted(scale, lessDetail);
            },
            mayLowerDetail);
        EXPECT_FALSE(triedLess);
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
