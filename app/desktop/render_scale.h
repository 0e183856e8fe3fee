#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The scales the start measurement chooses from, largest first; the last is
// the least the game draws its 3D view at.
inline constexpr std::array<float, 6> kRenderScales{1.0f, 0.85f, 0.7f, 0.5f, 0.35f, 0.25f};
inline constexpr float kTargetFps = 60.0f;
// Below this scale the stretched view turns soft: less detail goes first,
// and this scale is kept at a frame rate a little under the target, as a
// softer view costs the player more than a few frames do.
inline constexpr float kSharpScale = 0.5f;
inline constexpr float kSharpEnoughFps = 50.0f;

// A frame costs a fixed part plus one that grows with the pixels drawn.
struct FrameCost {
    float fixed = 0.0f, perPixel = 0.0f;

    // Through a frame's time at full size and, when there is one, at the
    // least scale; with one time only, all of it grows.
    static FrameCost Fit(float fullSeconds, std::optional<float> leastSeconds);
    float Seconds(float scale) const { return fixed + perPixel * scale * scale; }
    // The largest scale below `below` whose frame holds its frame rate; the
    // least scale when none does.
    float LargestScale(float below = 2.0f) const;
};

// The time a frame at this scale may take: kSharpScale need hold only
// kSharpEnoughFps, every other scale kTargetFps.
float FrameBudget(float scale);

// The largest scale for a frame of these times, as FrameCost fits them.
float ChooseRenderScale(float fullSeconds, std::optional<float> leastSeconds);

// Times the first frames of the player's view: a few at full size and, when they
// miss the target, a few at the least scale. When that leaves the view
// softer than kSharpScale and the detail is the probe's to lower, a few
// more at kSharpScale with less detail (no shadows, no relief), taken when
// they buy a larger scale, or when even the least scale is too slow and they
// cost hardly more than it. A scale chosen from the times of others is
// timed itself before it is taken, and one that misses its frame rate gives
// way to the next smaller. The first frames of each stage are not timed:
// they make the GL objects.
class RenderScaleProbe {
public:
    static constexpr int kUntimedFrames = 3, kTimedFrames = 5;

    explicit RenderScaleProbe(bool mayLowerDetail = false) : mayLowerDetail_(mayLowerDetail) {}

    bool done() const { return chosen_.has_value(); }
    // The scale the next frame is drawn at; the choice once done.
    float scale() const;
    // The next frame is drawn with less detail; once done, whether the
    // choice is.
    bool lessDetail() const { return lessDetail_; }
    // The frame just drawn at scale() took this long.
    void Add(float seconds);
    // The log line of the choice (done only).
    std::string Report() const;

private:
    struct Tried {
        float scale, seconds;
        bool lessDetail;
        bool detailTrial;  // the sharp scale's, that decides the detail
    };
    void Measured(float seconds);
    void ChooseDetail();
    // Takes `scale` at the detail chosen if it was timed there and holds its
    // frame rate (the least scale always); otherwise times it next, or the
    // next smaller when it was timed too slow.
    void Settle(float scale);
    std::optional<float> TimeOf(float scale, bool lessDetail) const;
    // The sharp scale's time with less detail, once timed to decide the detail.
    std::optional<float> SharpWithLessDetail() const;
    bool mayLowerDetail_;
    bool lessDetail_ = false;
    int frames_ = 0;
    std::vector<float> times_;
    std::optional<float> full_, least_, trying_, chosen_;
    float fullTooSlowAt_ = 2.0f;  // the smallest scale timed too slow at full detail
    std::vector<Tried> tried_;    // after the least scale, in the order timed
};

}  // namespace app
