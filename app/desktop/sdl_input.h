#pragma once
#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// Translates SDL's events for the engine: the mouse (pointer -1) and touches
// (0, 1, ...) go to engine::Input in screen pixels from the bottom left, which
// hands them on to the widgets; W/A/S/D and the arrows set its move axis and
// Escape presses its back key; E, Q, P, H and I are handed on as keys. A
// press near the on-screen stick (lower left) that no widget takes steers the
// stick. The view turns through the scene's own look area, a widget like any
// other, or, once a click in the view let the window hold the pointer, by
// the mouse's moves (Escape lets go). Game controllers, plugged in or pulled
// out at any time, feed the move and look sticks and the pad buttons; their
// east button is the back key too.
class SdlInput {
public:
    explicit SdlInput(engine::Engine& engine) : engine_(engine) {}
    ~SdlInput() { ClosePads(); }
    // Lets go of the game controllers, as their SDL subsystem is about to close.
    void ClosePads();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Window units to drawable pixels; also tells the engine the screen size.
    void SetViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Call before handing in a frame's events.
    void BeginFrame();
    void Handle(const SDL_Event& event);

    // The stick's deflection, x right, y forward, length at most 1; zero when untouched.
    glm::vec2 stickInput() const { return stickKnob_ / stickRadius_; }
    bool fullscreenToggled() const { return fullscreenToggled_; }
    bool quitRequested() const { return quit_; }

    // Whether a click in the view may hold the pointer now (a first-person
    // view with no panel over it); letting go happens at once when not.
    void AllowPointerHold(bool allowed);
    bool pointerHeld() const { return pointerHeld_; }

    // In screen pixels from the bottom left.
    glm::vec2 stickCentre() const { return stickCentre_; }
    float stickRadius() const { return stickRadius_; }
    glm::vec2 stickKnob() const { return stickKnob_; }

private:
    struct Pointer {
        int id;               // engine pointer id: touches 0, 1, ...; the mouse -1
        std::int64_t finger;  // SDL's finger id (touches only)
        glm::vec2 position;
        bool steersStick;
    };

    void Press(int id, std::int64_t finger, glm::vec2 at);
    void Move(int id, glm::vec2 to);
    void Release(int id, glm::vec2 at);
    Pointer* Find(int id);
    int TouchIdOf(std::int64_t finger) const;
    int FreeTouchId() const;
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromTouch(float x, float y) const;
    void Key(SDL_Keycode key, bool down);
    void KeyDown(const SDL_KeyboardEvent& key);
    void ReleaseKeys();
    void UpdateMoveAxis();
    void HoldPointer(bool hold);
    bool ClickIsInTheView(glm::vec2 at);
    void MouseDown(const SDL_MouseButtonEvent& button);
    void MouseUp(const SDL_MouseButtonEvent& button);
    void MouseMotion(const SDL_MouseMotionEvent& motion);
    void PadAdded(int deviceIndex);
    void PadRemoved(SDL_JoystickID id);
    void PadAxis(const SDL_ControllerAxisEvent& axis);
    void PadButtonDown(const SDL_ControllerButtonEvent& button);

    engine::Engine& engine_;
    std::vector<Pointer> pointers_;
    glm::vec2 scale_{1.0f}, drawable_{1280, 720};
    glm::vec2 stickCentre_{140, 140};
    float stickRadius_ = 90.0f;
    glm::vec2 stickKnob_{0.0f};
    bool keys_[4] = {};  // forward, back, left, right
    bool fullscreenToggled_ = false, quit_ = false;
    bool holdAllowed_ = false, pointerHeld_ = false;
    glm::vec2 clickFrom_{0.0f};  // where the mouse went down
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller;  // null for a device that could not be opened
    };
    std::vector<Pad> pads_;
    glm::vec2 padMove_{0.0f}, padLook_{0.0f};
};

}  // namespace app
