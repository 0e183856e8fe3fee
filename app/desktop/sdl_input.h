#pragma once
#include <SDL.h>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace app {

// What a pressed pointer drives.
enum class PointerRole { Widget, Stick, Look };

struct Pointer {
    int id;                  // touches 0, 1, ...; the mouse is negative
    std::int64_t finger;     // SDL's finger id (touches only)
    glm::vec2 position;      // drawable pixels, top-left origin
    PointerRole role;
};

// Turns SDL's events into the shell's per-frame input: pointers (mouse and
// touches), the movement stick (keys and the on-screen stick), the look drag
// of this frame, the back key and F11. Call BeginFrame before handing the
// frame's events in.
class SdlInput {
public:
    static constexpr int kMouseId = -1;

    // Window units to drawable pixels; the stick sits in the lower left.
    void SetViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Says whether a press at a point lands on a widget (which then owns it).
    void SetWidgetTest(std::function<bool(glm::vec2)> overWidget) { overWidget_ = std::move(overWidget); }

    void BeginFrame();
    void Handle(const SDL_Event& event);

    // x strafes right, y walks forward; length at most 1.
    glm::vec2 moveInput() const;
    // Pixels dragged on the look area this frame; x right, y up.
    glm::vec2 lookDrag() const { return lookDrag_; }
    bool backPressed() const { return backPressed_; }
    bool fullscreenToggled() const { return fullscreenToggled_; }
    bool quitRequested() const { return quit_; }
    const std::vector<Pointer>& pointers() const { return pointers_; }

    glm::vec2 stickCentre() const { return stickCentre_; }
    float stickRadius() const { return stickRadius_; }
    // The knob's offset from the centre, at most one radius.
    glm::vec2 stickKnob() const { return stickKnob_; }

private:
    void Press(int id, std::int64_t finger, glm::vec2 at);
    void Move(Pointer& pointer, glm::vec2 to);
    void Release(std::vector<Pointer>::iterator pointer);
    Pointer* FindMouse();
    std::vector<Pointer>::iterator FindFinger(std::int64_t finger);
    int FreeTouchId() const;
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromTouch(float x, float y) const;
    void Key(SDL_Keycode key, bool down);

    std::function<bool(glm::vec2)> overWidget_;
    std::vector<Pointer> pointers_;
    glm::vec2 scale_{1.0f}, drawable_{1280, 720};
    glm::vec2 stickCentre_{140, 580};
    float stickRadius_ = 90.0f;
    glm::vec2 stickKnob_{0.0f};
    glm::vec2 lookDrag_{0.0f};
    bool keys_[4] = {};  // forward, back, left, right
    bool backPressed_ = false, fullscreenToggled_ = false, quit_ = false;
};

}  // namespace app
