#pragma once
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace engine {

// A finger on the screen; positions are screen pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
};

// A gamepad's buttons, named by where they sit, not by what a game does with them.
enum class PadButton { South, East, West, North, Start, Back, Up, Down, Left, Right };

// The player's pointers, stick and keys as the components read them. A
// platform shell, a test or a script feeds it between frames: touches get
// ids 0, 1, ... in the order they land, the mouse is pointer -1. Presses and
// releases are raised as `fed`, where the canvas widgets take them.
class Input : public System {
public:
    static constexpr int kMouseId = -1;

    // What components read, on the current engine.
    static int touchCount();
    static Touch GetTouch(int index);  // a zero touch, with an error line, outside the list
    static glm::vec2 mousePosition();
    static bool mouseHeld();
    // x strafes right, y walks forward; length at most 1.
    static glm::vec2 moveAxis();
    // The back key (Escape, Android's back) went down before this frame
    // began; true for that one frame.
    static bool backPressed();
    // The back key for the one reader that acts on it: true once for a
    // press, to whoever asks first in its frame.
    static bool TakeBack();
    // Went down before this frame began; true for that one frame. Keys are
    // named by their lower-case character ('e').
    static bool padPressed(PadButton button);
    static bool keyPressed(char key);
    // A gamepad's look stick, x right, y up, length at most 1.
    static glm::vec2 lookAxis();
    // Pixels the mouse moved while the window held the pointer, over the
    // last frame (x right, y up).
    static glm::vec2 lookDelta();
    static bool gamepadConnected();

    // Feeding.
    void PressPointer(int pointerId, glm::vec2 position);
    void MovePointer(int pointerId, glm::vec2 position);
    void ReleasePointer(int pointerId, glm::vec2 position);
    void SetMoveAxis(glm::vec2 axis);
    void PressBack();
    void PressPad(PadButton button);
    void PressKey(char key);
    void SetLookAxis(glm::vec2 axis);
    void AddLookDelta(glm::vec2 pixels);
    void SetGamepadConnected(bool connected);
    void SetScreenSize(glm::vec2 size);
    glm::vec2 screenSize() const { return screenSize_; }

    // Each pointer press, move and release and each back press as it is fed.
    struct Fed {
        enum class Kind { Press, Move, Release, Back } kind;
        int pointerId = 0;
        glm::vec2 position{0.0f};
    };
    Event<const Fed&> fed;
    // The screen's size in pixels, each time the platform tells it.
    Event<glm::vec2> resized;

private:
    void Tell(Fed::Kind kind, int pointerId = 0, glm::vec2 position = glm::vec2(0.0f)) {
        fed.Raise({kind, pointerId, position});
    }
    static Input& Current() { return Engine::current().GetSystem<Input>(); }
    bool PressedLastFrame(int code) const;
    std::vector<Touch> touches_;
    glm::vec2 mouse_{0.0f};
    bool mouseHeld_ = false;
    glm::vec2 move_{0.0f};
    int backFrame_ = -2;  // the frame count when it was pressed
    int backTakenFrame_ = -2;
    std::map<int, int> pressedAt_;  // pad buttons and keys: the frame count when pressed
    glm::vec2 look_{0.0f};
    glm::vec2 lookDelta_{0.0f};
    int lookDeltaFrame_ = -2;
    bool gamepad_ = false;
    glm::vec2 screenSize_{1920.0f, 1080.0f};
};

}  // namespace engine
