#pragma once

namespace app {

// An off-screen picture the 3D view is drawn into at a fraction of the
// window's pixels, then stretched over the window. GL objects: made and
// dropped while the window's context is current.
class ScaledView {
public:
    ScaledView() = default;
    ~ScaledView();
    ScaledView(const ScaledView&) = delete;
    ScaledView& operator=(const ScaledView&) = delete;

    // Binds a target of the scaled size for drawing into; gives that size.
    void Begin(int width, int height, float scale, int& scaledWidth, int& scaledHeight);
    // Stretches it over the window's framebuffer, which is bound again.
    void End(int width, int height);
    // Drops the GL objects (before the context goes).
    void Release();

private:
    void Make(int width, int height);
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace app
