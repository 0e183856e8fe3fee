/*
 * Keeps one off-screen framebuffer, remade when the scaled size changes, and copies its colour to
 * the default framebuffer at the end of the 3D view. End blits from the size the last Begin
 * settled on, so the two are called in pairs.
 */
#include "app/desktop/scaled_view.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl/gl_api.h"

namespace app {

ScaledView::~ScaledView() { Release(); }

// framebuffer_ stands for all three objects: once it is zero a second call, such as the
// destructor's after an explicit one, makes no GL call.
void ScaledView::Release() {
    if (!framebuffer_) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
}

void ScaledView::Make(int width, int height) {
    Release();
    width_ = width;
    height_ = height;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void ScaledView::Begin(int width, int height, float scale, int& scaledWidth, int& scaledHeight) {
    // At least one pixel each way, as a small scale could round to none: 1281 at 0.5 gives 641.
    scaledWidth = std::max(1, int(std::lround(float(width) * scale)));
    scaledHeight = std::max(1, int(std::lround(float(height) * scale)));
    if (!framebuffer_ || scaledWidth != width_ || scaledHeight != height_) Make(scaledWidth, scaledHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void ScaledView::End(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // GL allows linear filtering for colour only, so depth and stencil stay behind.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace app
