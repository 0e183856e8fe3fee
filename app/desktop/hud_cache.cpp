/*
 * Draws two sets of ImGui lists a frame, taking the first from a texture once its bytes repeat.
 * Draw serialises that set with Describe and compares it with what the texture holds and with the
 * frame before, which picks one of three paths: lay the texture over, fill it and lay it over, or
 * hand the lists to ImGui's renderer. Filling also turns the lists' triangles into a grid of
 * touched squares, merged into rectangles in a vertex buffer that LayOver draws. Texture, buffer
 * and held_ belong together: laying over is right only while held_ describes the texture's pixels.
 */
#include "app/desktop/hud_cache.h"

#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"

namespace app {
namespace {
// Larger squares give fewer rectangles but more empty pixels to blend; smaller ones the reverse.
constexpr int kCell = 32;  // framebuffer pixels a side of the squares covers are made of

// One attribute serves twice: as the texture coordinate, and stretched from 0..1 to clip space's
// -1..1, so 0.25 lands at -0.5.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;  // in the window, 0..1
out vec2 vUv;
void main() {
    vUv = aCorner;
    gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
})";

// The texture holds colours already multiplied by their cover.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uHud;
out vec4 fragColor;
void main() { fragColor = texture(uHud, vUv); })";

// Copies raw object bytes, so T must be plain data without padding; stray padding bytes could make
// equal frames compare as different.
template <class T>
void Append(std::vector<std::byte>& out, const T* data, std::size_t count) {
    const auto* bytes = reinterpret_cast<const std::byte*>(data);
    out.insert(out.end(), bytes, bytes + sizeof(T) * count);
}

// Everything the lists draw, byte for byte: equal means the same pixels.
void Describe(const ImDrawData& data, std::vector<std::byte>& out) {
    out.clear();
    Append(out, &data.DisplayPos, 1);
    Append(out, &data.DisplaySize, 1);
    Append(out, &data.FramebufferScale, 1);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // The fields go in one by one, not as a whole ImDrawCmd, which leaves out padding and the
        // callback members. Lists with callbacks are kept from the texture by DrawsCallbacks.
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            Append(out, &cmd.ClipRect, 1);
            Append(out, &cmd.TextureId, 1);
            Append(out, &cmd.VtxOffset, 1);
            Append(out, &cmd.IdxOffset, 1);
            Append(out, &cmd.ElemCount, 1);
        }
        Append(out, list.VtxBuffer.Data, std::size_t(list.VtxBuffer.Size));
        Append(out, list.IdxBuffer.Data, std::size_t(list.IdxBuffer.Size));
    }
}

// A callback runs code whose effect does not show in the described bytes, so a single one in the
// lists sends the whole set down the uncached path.
bool DrawsCallbacks(const ImDrawData& data) {
    for (int n = 0; n < data.CmdListsCount; ++n)
        for (const ImDrawCmd& cmd : data.CmdLists[n]->CmdBuffer)
            if (cmd.UserCallback) return true;
    return false;
}

// The squares of a grid over the framebuffer that the lists' triangles
// touch, row 0 at the bottom.
class CoverGrid {
public:
    // Rounds up so that a partial square at the right or top edge still counts: 1280 by 720 gives
    // 40 columns and 23 rows, the last row only half inside.
    CoverGrid(int width, int height)
        : width_(width),
          height_(height),
          columns_((width + kCell - 1) / kCell),
          rows_((height + kCell - 1) / kCell),
          cells_(std::size_t(columns_ * rows_), false) {}

    void Mark(const ImDrawData& data) {
        // From ImGui's display coordinates to framebuffer pixels: with DisplayPos at 0 and a scale
        // of 2, x = 100 becomes 200.
        auto pixels = [&](ImVec2 p) {
            return ImVec2{(p.x - data.DisplayPos.x) * data.FramebufferScale.x,
                          (p.y - data.DisplayPos.y) * data.FramebufferScale.y};
        };
        for (int n = 0; n < data.CmdListsCount; ++n) {
            const ImDrawList& list = *data.CmdLists[n];
            for (const ImDrawCmd& cmd : list.CmdBuffer) {
                const ImVec2 clipMin = pixels({cmd.ClipRect.x, cmd.ClipRect.y});
                const ImVec2 clipMax = pixels({cmd.ClipRect.z, cmd.ClipRect.w});
                // Each triangle is marked by its bounding box cut to the command's clip rectangle.
                // That may mark squares the triangle misses, which costs a few blended empty
                // pixels but loses none of the HUD.
                for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
                    ImVec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
                    for (unsigned k = 0; k < 3; ++k) {
                        const unsigned at = cmd.IdxOffset + i + k;
                        // An index position past the end is turned into a vertex number that is
                        // itself out of range, so the one test below catches both cases and marks
                        // the whole grid instead of reading outside the buffers.
                        const unsigned vertex = at < unsigned(list.IdxBuffer.Size)
                                                    ? cmd.VtxOffset + list.IdxBuffer[int(at)]
                                                    : unsigned(list.VtxBuffer.Size);
                        if (vertex >= unsigned(list.VtxBuffer.Size)) return MarkAll();
                        const ImVec2 q = pixels(list.VtxBuffer[int(vertex)].pos);
                        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
                        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
                    }
                    MarkBox(std::max(lo.x, clipMin.x), std::max(lo.y, clipMin.y), std::min(hi.x, clipMax.x),
                            std::min(hi.y, clipMax.y));
                }
            }
        }
    }

    // The marked squares as rectangles: runs along each row, merged with the
    // same run of the row below.
    std::vector<std::array<int, 4>> Rectangles() const {
        // `open` holds rectangles that reach up to the current row and may still grow; `done`
        // holds the finished ones. Columns 2 to 4 marked in rows 0 and 1 come out as the single
        // rectangle {2, 0, 5, 2}, its ends exclusive.
        std::vector<std::array<int, 4>> done, open;  // column from, row from, column to, row to
        for (int row = 0; row < rows_; ++row) {
            std::vector<std::array<int, 4>> next;
            for (int column = 0; column < columns_;) {
                if (!cells_[std::size_t(row * columns_ + column)]) {
                    ++column;
                    continue;
                }
                int end = column;
                while (end < columns_ && cells_[std::size_t(row * columns_ + end)]) ++end;
                // Only a run with exactly the same ends continues a rectangle, so the results
                // never overlap. Overlapping ones would blend the same HUD pixels twice.
                auto below = std::find_if(open.begin(), open.end(),
                                          [&](const auto& r) { return r[0] == column && r[2] == end; });
                if (below != open.end()) {
                    next.push_back({column, (*below)[1], end, row + 1});
                    open.erase(below);
                } else {
                    next.push_back({column, row, end, row + 1});
                }
                column = end;
            }
            // Whatever is left in `open` was not continued by this row and is finished.
            done.insert(done.end(), open.begin(), open.end());
            open = std::move(next);
        }
        done.insert(done.end(), open.begin(), open.end());
        return done;
    }

private:
    void MarkAll() { std::fill(cells_.begin(), cells_.end(), true); }

    // A box in ImGui's pixels, row 0 at the top.
    void MarkBox(float x0, float yTop0, float x1, float yTop1) {
        // Drops boxes the clipping left empty or inverted; written as a negation so that NaN
        // coordinates are dropped too.
        if (!(x0 < x1 && yTop0 < yTop1)) return;
        // Flips to rows counted from the bottom, as GL does. With a height of 720, a box from 0 to
        // 40 at the top spans 680 to 720 from the bottom, which is rows 21 and 22.
        const float up0 = float(height_) - yTop1, up1 = float(height_) - yTop0;
        const int c0 = std::clamp(int(std::floor(x0 / kCell)), 0, columns_ - 1);
        const int c1 = std::clamp(int(std::floor(x1 / kCell)), 0, columns_ - 1);
        const int r0 = std::clamp(int(std::floor(up0 / kCell)), 0, rows_ - 1);
        const int r1 = std::clamp(int(std::floor(up1 / kCell)), 0, rows_ - 1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) cells_[std::size_t(r * columns_ + c)] = true;
    }

    // The order matters: members are initialised as declared, and cells_ is sized from columns_
    // and rows_.
    int width_, height_, columns_, rows_;
    std::vector<bool> cells_;
};

// What laying the texture over changes, put back after.
class KeptState {
public:
    KeptState() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao_);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer_);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &unit_);
        // The 2D binding belongs to a texture unit, so unit 0 is selected before its binding is
        // read, and after the caller's active unit has been saved.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blend_[0]);
        glGetIntegerv(GL_BLEND_DST_RGB, &blend_[1]);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend_[2]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blend_[3]);
        for (std::size_t i = 0; i < kSwitches.size(); ++i) on_[i] = glIsEnabled(kSwitches[i]);
    }
    ~KeptState() {
        for (std::size_t i = 0; i < kSwitches.size(); ++i) on_[i] ? glEnable(kSwitches[i]) : glDisable(kSwitches[i]);
        glBlendFuncSeparate(GLenum(blend_[0]), GLenum(blend_[1]), GLenum(blend_[2]), GLenum(blend_[3]));
        // Restored while unit 0 is still active; switching back to the caller's unit first would
        // put the texture on the wrong one.
        glBindTexture(GL_TEXTURE_2D, GLuint(texture_));
        glActiveTexture(GLenum(unit_));
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(buffer_));
        glBindVertexArray(GLuint(vao_));
        glUseProgram(GLuint(program_));
    }
    KeptState(const KeptState&) = delete;
    KeptState& operator=(const KeptState&) = delete;

private:
    static constexpr std::array<GLenum, 4> kSwitches{GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST};
    GLint program_ = 0, vao_ = 0, buffer_ = 0, unit_ = 0, texture_ = 0;
    GLint blend_[4] = {};
    std::array<GLboolean, kSwitches.size()> on_{};
};
}  // namespace

HudCache::HudCache() : shader_("kept HUD", kVertex, kFragment) {
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &texture_);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this call, so LayOver need only bind the array,
    // and DrawIntoTexture can refill the buffer without setting the attribute again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 2, nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

HudCache::~HudCache() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &texture_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void HudCache::Draw(const ImDrawData& kept, const ImDrawData& direct) {
    // A HUD that stops changing is drawn directly in its first frame, matches last_ in the second
    // and is drawn into the texture, and matches held_ from the third on, when only the rectangles
    // are drawn.
    Describe(kept, now_);
    const int width = int(kept.DisplaySize.x * kept.FramebufferScale.x);
    const int height = int(kept.DisplaySize.y * kept.FramebufferScale.y);
    const bool keepable = keeping_ && Ready() && width > 0 && height > 0 && !DrawsCallbacks(kept);
    if (keepable && now_ == held_) {
        LayOver();
    } else if (keepable && now_ == last_ && SizeTexture(width, height)) {
        DrawIntoTexture(kept);
        held_ = now_;
        LayOver();
    } else {
        ImGui_ImplOpenGL3_RenderDrawData(const_cast<ImDrawData*>(&kept));
    }
    // Runs on every path, so the next frame always has this one to compare with; swapping reuses
    // both allocations.
    std::swap(last_, now_);
    ImGui_ImplOpenGL3_RenderDrawData(const_cast<ImDrawData*>(&direct));
}

bool HudCache::SizeTexture(int width, int height) {
    if (width == width_ && height == height_) return true;
    // The new storage has no defined content. An empty held_ matches no frame, since a description
    // has at least the display's position, size and scale.
    held_.clear();
    // BGRA, the window's own order: a software renderer copies it along its fast path.
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and this texture has one level. It is as large
    // as the framebuffer, so nearest sampling takes texels one to one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    if (!complete) {
        engine::Log::Warning("The HUD's texture could not be made; the HUD is drawn anew each frame");
        // With framebuffer_ at 0, Ready() stays false: later frames draw directly, without another
        // attempt or warning.
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

// ImGui blends colour over colour and cover over cover, so what lands on
// the cleared texture is the HUD's colour times its cover, and its cover.
void HudCache::DrawIntoTexture(const ImDrawData& data) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // glClear obeys the scissor test, so a scissor left on could leave old HUD pixels outside its
    // box.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(const_cast<ImDrawData*>(&data));
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));

    CoverGrid grid(width_, height_);
    grid.Mark(data);
    std::vector<float> corners;
    const float w = float(width_), h = float(height_);
    for (const auto& r : grid.Rectangles()) {
        // Grid lines become fractions of the size, cut at the edge: row 23 would end at pixel 736
        // of 720, so it ends at 1.0.
        const float x0 = float(std::min(r[0] * kCell, width_)) / w, x1 = float(std::min(r[2] * kCell, width_)) / w;
        const float y0 = float(std::min(r[1] * kCell, height_)) / h, y1 = float(std::min(r[3] * kCell, height_)) / h;
        corners.insert(corners.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
    // Two floats a corner and six corners a rectangle: three rectangles give 36 floats and 18
    // corners.
    covers_ = int(corners.size() / 2);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(corners.size() * sizeof(float)), corners.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void HudCache::LayOver() const {
    if (covers_ == 0) return;
    KeptState kept;
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // The colours are already multiplied by their cover, so the source factor is one. White at
    // half cover over 0.2 gives 0.5 + 0.2 * 0.5 = 0.6; multiplying by alpha again would give 0.35.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(shader_.id());
    // glUniform1i writes to the program in use, so this has to follow glUseProgram. The 0 is the
    // texture unit KeptState made active.
    glUniform1i(shader_.Uniform("uHud"), 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, covers_);
}

}  // namespace app
