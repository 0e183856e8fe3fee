#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {
class Text;
}

// Keys and a gamepad on the gameplay HUD: each presses the button a tap
// would, and only while the button shows and no panel covers it. South (or
// E) presses what the HUD offers, the action before pick before drop; Q
// drops; start, P or the back key pause, and again resume from the pause
// menu; H asks for the hint and I opens the clues.
class DesktopControls : public engine::Component {
    HF_COMPONENT(DesktopControls)
public:
    engine::GameObject* ActionButton = nullptr;
    engine::GameObject* PickButton = nullptr;
    engine::GameObject* DropButton = nullptr;
    engine::GameObject* PauseButton = nullptr;
    engine::GameObject* HintButton = nullptr;
    engine::GameObject* CluesButton = nullptr;
    engine::GameObject* PauseMenu = nullptr;
    engine::GameObject* ResumeButton = nullptr;

    void Update() override;
    void Reflect(engine::Fields& f) override;

private:
    // Presses the first of them that a tap would reach.
    bool PressFirst(std::initializer_list<engine::GameObject*> buttons);
};

// Words at the bottom of the screen for the sounds that carry meaning, for
// as long as one of them plays and the captions setting is on. `Clips` and
// `Texts` pair up; the first playing clip in the list is shown.
class Captions : public engine::Component {
    HF_COMPONENT(Captions)
public:
    std::vector<std::string> Clips;
    std::vector<std::string> Texts;
    engine::Text* Label = nullptr;

    void Awake() override;
    void Update() override;
    void Reflect(engine::Fields& f) override;
};
