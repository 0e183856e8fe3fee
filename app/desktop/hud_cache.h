#pragma once
#include <imgui.h>

#include <cstddef>
#include <vector>

#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/shader_program.h"

namespace app {

// Keeps the HUD's drawing in a texture while it stands still, and lays that
// over the window each frame as a few rectangles where the HUD has pixels.
// A software renderer then sets up a handful of rectangles in place of the
// HUD's thousands of small triangles. A HUD that changes from frame to frame
// is drawn as it is; one kept still for a frame is drawn into the texture.
class HudCache {
public:
    HudCache();
    ~HudCache();
    HudCache(const HudCache&) = delete;
    HudCache& operator=(const HudCache&) = delete;

    // Draws `kept`'s lists into the bound framebuffer, from the texture when
    // they are what it holds, then `direct`'s as they are.
    void Draw(const ImDrawData& kept, const ImDrawData& direct);
    // Off draws the HUD anew every frame, to compare against.
    void SetKeeping(bool on) { keeping_ = on; }

private:
    bool Ready() const { return shader_.valid() && framebuffer_ != 0; }
    bool SizeTexture(int width, int height);
    void DrawIntoTexture(const ImDrawData& data);
    void LayOver() const;

    engine::ShaderProgram shader_;
    GLuint framebuffer_ = 0, texture_ = 0, vao_ = 0, buffer_ = 0;
    int width_ = 0, height_ = 0;
    bool keeping_ = true;
    std::vector<std::byte> now_, last_, held_;  // what this frame, the frame before and the texture draw
    int covers_ = 0;                            // corners of the rectangles laid over
};

}  // namespace app
