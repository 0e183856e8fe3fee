#include "app/desktop/render_scale.h"

#include <algorithm>
#include <cstdio>
#include <utility>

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

float FrameBudget(float scale) { return 1.0f / (scale == kSharpScale ? kSharpEnoughFps : kTargetFps); }

float FrameCost::LargestScale(float below) const {
    for (float scale : kRenderScales)
        if (scale < below && Seconds(scale) <= FrameBudget(scale)) return scale;
    return kLeast;
}

float ChooseRenderScale(float fullSeconds, std::optional<float> leastSeconds) {
    return FrameCost::Fit(fullSeconds, leastSeconds).LargestScale();
}

float RenderScaleProbe::scale() const {
    if (chosen_) return *chosen_;
    if (trying_) return *trying_;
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
    if (trying_) {
        tried_.push_back({*trying_, seconds, lessDetail_, false});
        Settle(*std::exchange(trying_, std::nullopt));
    } else if (!full_) {
        full_ = seconds;
        if (ChooseRenderScale(*full_, std::nullopt) == 1.0f) chosen_ = 1.0f;
    } else if (!least_) {
        least_ = seconds;
        Settle(ChooseRenderScale(*full_, least_));
    } else {
        tried_.push_back({kSharpScale, seconds, true, true});
        ChooseDetail();
    }
}

std::optional<float> RenderScaleProbe::SharpWithLessDetail() const {
    for (const Tried& tried : tried_)
        if (tried.detailTrial) return tried.seconds;
    return std::nullopt;
}

std::optional<float> RenderScaleProbe::TimeOf(float scale, bool lessDetail) const {
    if (!lessDetail && scale == 1.0f) return full_;
    if (!lessDetail && scale == kLeast) return least_;
    for (const Tried& tried : tried_)
        if (tried.scale == scale && tried.lessDetail == lessDetail) return tried.seconds;
    return std::nullopt;
}

void RenderScaleProbe::Settle(float scale) {
    // Below the sharp scale, less detail is tried first where it may be.
    if (scale < kSharpScale && !lessDetail_ && mayLowerDetail_ && !SharpWithLessDetail()) {
        lessDetail_ = true;
        return;
    }
    const std::optional<float> seconds = TimeOf(scale, lessDetail_);
    if (scale == kLeast || (seconds && *seconds <= FrameBudget(scale))) {
        chosen_ = scale;  // the least is taken whatever it costs
        return;
    }
    if (!seconds) {
        trying_ = scale;
        return;
    }
    if (!lessDetail_) fullTooSlowAt_ = std::min(fullTooSlowAt_, scale);
    const auto next = std::find(kRenderScales.begin(), kRenderScales.end(), scale) + 1;
    Settle(next == kRenderScales.end() ? kLeast : *next);
}

// Less detail takes the same share of every frame's cost as of the one
// measured (its shadow passes are of the fixed part, its lookups of the
// pixels'): taken when that holds a larger scale than full detail does, or
// when even the least scale misses the target and the sharp view with less
// detail cost no more than the sharp scale may lose anyway: a softer view
// would then buy the player little.
void RenderScaleProbe::ChooseDetail() {
    constexpr float kHardlyMore = kTargetFps / kSharpEnoughFps;
    const float sharpWithLessDetail = *SharpWithLessDetail();
    const FrameCost full = FrameCost::Fit(*full_, least_);
    const float share = sharpWithLessDetail / TimeOf(kSharpScale, false).value_or(full.Seconds(kSharpScale));
    const FrameCost less{full.fixed * share, full.perPixel * share};
    const float withFull = full.LargestScale(fullTooSlowAt_), withLess = less.LargestScale();
    const bool softBuysLittle =
        withLess == kLeast && *least_ > 1.0f / kTargetFps && sharpWithLessDetail <= *least_ * kHardlyMore;
    lessDetail_ = withLess > withFull || softBuysLittle;
    if (softBuysLittle)
        chosen_ = kSharpScale;
    else
        Settle(lessDetail_ ? withLess : withFull);
}

std::string RenderScaleProbe::Report() const {
    char chosen[32];
    std::snprintf(chosen, sizeof chosen, "Render scale %.2f chosen: ", double(chosen_.value_or(1.0f)));
    std::string line = chosen + Fps(1.0f, full_.value_or(0.0f));
    if (least_) line += ", " + Fps(kLeast, *least_);
    for (const Tried& tried : tried_) {
        line += ", " + Fps(tried.scale, tried.seconds) + (tried.lessDetail ? " with less detail" : "");
        if (tried.detailTrial)
            line += lessDetail_ ? " (taken)" : " (not taken)";
        else if (tried.seconds > FrameBudget(tried.scale))
            line += " (too slow)";
    }
    return line;
}

}  // namespace app
