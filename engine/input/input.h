#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

// A finger on the screen; positions are screen pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
};

// The player's pointers, stick and keys as the components read them. A
// platform shell, a test or a script feeds it between frames: touches get
// ids 0, 1, ... in the order they land, the mouse is pointer -1. Presses and
// releases also go to the canvas widgets through the EventSystem.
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

    // Feeding.
    void PressPointer(int pointerId, glm::vec2 position);
    void MovePointer(int pointerId, glm::vec2 position);
    void ReleasePointer(int pointerId, glm::vec2 position);
    void SetMoveAxis(glm::vec2 axis);
    void PressBack();
    void SetScreenSize(glm::vec2 size);

    // Told of each pointer press, move and release and each back press as it
    // is fed, e.g. to record a session; one at a time, none to stop.
    struct Fed {
        enum class Kind { Press, Move, Release, Back } kind;
        int pointerId = 0;
        glm::vec2 position{0.0f};
    };
    void SetObserver(std::function<void(const Fed&)> observer) { observer_ = std::move(observer); }

private:
    void Tell(Fed::Kind kind, int pointerId = 0, glm::vec2 position = glm::vec2(0.0f)) {
        if (observer_) observer_({kind, pointerId, position});
    }
    static Input& Current() { return Engine::current().GetSystem<Input>(); }
    std::vector<Touch> touches_;
    glm::vec2 mouse_{0.0f};
    bool mouseHeld_ = false;
    glm::vec2 move_{0.0f};
    int backFrame_ = -2;  // the frame count when it was pressed
    std::function<void(const Fed&)> observer_;
};

}  // namespace engine
