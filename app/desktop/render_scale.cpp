#include "app/desktop/render_scale.h"

#include <algorithm>
#include <cstdio>

namespace app {
namespace {
constexpr float kLeast = kRenderScales.back();

float Median(std::vector<float> times) {
    std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
    return times[times.size() / 2];
}

std::string Fps(float scale, float seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f drew at %.0f fps", double(scale), 1.0 / double(seconds));
    return text;
}
}  // namespace

FrameCost FrameCost::Fit(float fullSeconds, std::optional<float> leastSeconds) {
    // t(s) = fixed + perPixel * s^2, through both measured points.
    float perPixel = fullSeconds;
    if (leastSeconds) perPixel = std::max(0.0f, (fullSeconds - *leastSeconds) / (1.0f - kLeast * kLeast));
    return {fullSeconds - perPixel, perPixel};
}

float FrameCost::LargestScale() const {
    for (float scale : kRenderScales)
        if (Seconds(scale) <= 1.0f / (scale == kSharpScale ? kSharpEnoughFps : kTargetFps)) return scale;
    return kLeast;
}

float ChooseRenderScale(float fullSeconds, std::optional<float> leastSeconds) {
    return FrameCost::Fit(fullSeconds, leastSeconds).LargestScale();
}

float RenderScaleProbe::scale() const {
    if (chosen_) return *chosen_;
    if (lessDetail_) return kSharpScale;
    return full_ ? kLeast : 1.0f;
}

void RenderScaleProbe::Add(float seconds) {
    if (done() || ++frames_ <= kUntimedFrames) return;
    times_.push_back(seconds);
    if (int(times_.size()) < kTimedFrames) return;
    const float median = Median(times_);
    times_.clear();
    frames_ = 0;
    Measured(median);
}

void RenderScaleProbe::Measured(float seconds) {
    if (!full_) {
        full_ = seconds;
        if (ChooseRenderScale(*full_, std::nullopt) == 1.0f) chosen_ = 1.0f;
    } else if (!least_) {
        least_ = seconds;
        const float chosen = ChooseRenderScale(*full_, least_);
        if (chosen < kSharpScale && mayLowerDetail_)
            lessDetail_ = true;  // measured next
        else
            chosen_ = chosen;
    } else {
        sharpWithLessDetail_ = seconds;
        ChooseDetail();
    }
}

// Less detail takes the same share of every frame's cost as of the one
// measured (its shadow passes are of the fixed part, its lookups of the
// pixels'): taken when that holds a larger scale than full detail does, or
// when even the least scale misses the target and the sharp view with less
// detail cost no more than the sharp scale may lose anyway: a softer view
// would then buy the player little.
void RenderScaleProbe::ChooseDetail() {
    constexpr float kHardlyMore = kTargetFps / kSharpEnoughFps;
    const FrameCost full = FrameCost::Fit(*full_, least_);
    const float share = *sharpWithLessDetail_ / full.Seconds(kSharpScale);
    const FrameCost less{full.fixed * share, full.perPixel * share};
    const float withFull = full.LargestScale(), withLess = less.LargestScale();
    const bool softBuysLittle =
        withLess == kLeast && *least_ > 1.0f / kTargetFps && *sharpWithLessDetail_ <= *least_ * kHardlyMore;
    lessDetail_ = withLess > withFull || softBuysLittle;
    chosen_ = softBuysLittle ? kSharpScale : lessDetail_ ? withLess : withFull;
}

std::string RenderScaleProbe::Report() const {
    char chosen[32];
    std::snprintf(chosen, sizeof chosen, "Render scale %.2f chosen: ", double(chosen_.value_or(1.0f)));
    std::string line = chosen + Fps(1.0f, full_.value_or(0.0f));
    if (least_) line += ", " + Fps(kLeast, *least_);
    if (sharpWithLessDetail_)
        line += ", " + Fps(kSharpScale, *sharpWithLessDetail_) + " with less detail" +
                (lessDetail_ ? " (taken)" : " (not taken)");
    return line;
}

}  // namespace app
