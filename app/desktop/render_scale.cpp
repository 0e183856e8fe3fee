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

float ChooseRenderScale(float fullSeconds, std::optional<float> leastSeconds) {
    // t(s) = fixed + perPixel * s^2, through both measured points.
    float perPixel = fullSeconds;
    if (leastSeconds) perPixel = std::max(0.0f, (fullSeconds - *leastSeconds) / (1.0f - kLeast * kLeast));
    const float fixed = fullSeconds - perPixel;
    for (float scale : kRenderScales)
        if (fixed + perPixel * scale * scale <= 1.0f / kTargetFps) return scale;
    return kLeast;
}

float RenderScaleProbe::scale() const {
    if (chosen_) return *chosen_;
    return full_ ? kLeast : 1.0f;
}

void RenderScaleProbe::Add(float seconds) {
    if (done() || ++frames_ <= kUntimedFrames) return;
    times_.push_back(seconds);
    if (int(times_.size()) < kTimedFrames) return;
    (full_ ? least_ : full_) = Median(times_);
    times_.clear();
    frames_ = 0;
    if (least_ || ChooseRenderScale(*full_, std::nullopt) == 1.0f) Decide();
}

void RenderScaleProbe::Decide() { chosen_ = ChooseRenderScale(*full_, least_); }

std::string RenderScaleProbe::Report() const {
    char chosen[32];
    std::snprintf(chosen, sizeof chosen, "Render scale %.2f chosen: ", double(chosen_.value_or(1.0f)));
    std::string line = chosen + Fps(1.0f, full_.value_or(0.0f));
    if (least_) line += ", " + Fps(kLeast, *least_);
    return line;
}

}  // namespace app
