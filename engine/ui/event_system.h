#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Component;
class GameObject;

// Hands pointer presses, drags and releases to the canvas widgets under
// them. The top-most raycast target under the pointer takes the press, and
// the nearest pointer handler on it or above it receives the events; a
// target with no handler still swallows the press. Canvas groups that do
// not block raycasts let presses through. While a modal panel shows, only
// the top one's widgets take presses, and it swallows the rest. It takes
// the pointers and the screen size from Input as they are fed.
class EventSystem : public System {
public:
    EventSystem();

    glm::vec2 screenSize{1920.0f, 1080.0f};
    // The widget a gamepad's d-pad rests on, drawn highlighted; none by default.
    ObjectRef focused;

    void PointerDown(int pointerId, glm::vec2 position);
    void PointerMove(int pointerId, glm::vec2 position);
    void PointerUp(int pointerId, glm::vec2 position);

    struct Hit {
        GameObject* target = nullptr;  // the graphic under the pointer
        Component* handler = nullptr;  // who takes its events, if anyone
    };
    Hit Raycast(glm::vec2 position);
    bool IsPointerOverWidget(glm::vec2 position) { return Raycast(position).target != nullptr; }
    // Whether a tap in the middle of this widget would reach it: it shows,
    // and no other widget or panel covers it there.
    bool TapReaches(GameObject& widget);
    // Presses a button as a tap on it would; false when the tap would not
    // reach it or it cannot be used.
    bool PressAsTapped(GameObject& button);

    void SceneUnloading(Scene&) override { presses_.clear(); }

private:
    struct Press {
        int pointerId;
        Component* handler;
    };
    void Take(const Input::Fed& fed);
    PointerEvent EventFor(Component& handler, int pointerId, glm::vec2 position);
    bool CloseOpenDropdowns(glm::vec2 position);
    bool StillThere(const Component* handler);
    std::vector<Press> presses_;
};

}  // namespace engine
