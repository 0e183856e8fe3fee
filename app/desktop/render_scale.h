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

// The largest scale whose frame fits the target frame rate, from a frame's
// time at full size and, when that is too slow, at the least scale. A frame
// costs a fixed part plus one that grows with the pixels drawn; with one
// time only, all of it grows. The least scale when none fits.
float ChooseRenderScale(float fullSeconds, std::optional<float> leastSeconds);

// Times the first frames of the 3D view: a few at full size and, when they
// miss the target, a few at the least scale; then it has chosen. The first
// frames at each scale are not timed: they make the GL objects.
class RenderScaleProbe {
public:
    static constexpr int kUntimedFrames = 3, kTimedFrames = 5;

    bool done() const { return chosen_.has_value(); }
    // The scale the next frame is drawn at; the choice once done.
    float scale() const;
    // The frame just drawn at scale() took this long.
    void Add(float seconds);
    // The log line of the choice (done only).
    std::string Report() const;

private:
    void Decide();
    int frames_ = 0;
    std::vector<float> times_;
    std::optional<float> full_, least_, chosen_;
};

}  // namespace app
