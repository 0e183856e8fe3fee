#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"

// Lets the buttons of a screen open and close a panel: on the panel itself.
class PanelSwitch : public engine::Component {
    HF_COMPONENT(PanelSwitch)
public:
    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }
    static void RegisterOperations(engine::OperationRegistrar<PanelSwitch>& r) {
        r("Show", &PanelSwitch::Show);
        r("Hide", &PanelSwitch::Hide);
    }
};
