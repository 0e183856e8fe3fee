#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

// Lets buttons open and close a panel: on the panel itself.
class PanelSwitch : public Component {
    HF_COMPONENT(PanelSwitch)
public:
    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }
    static void RegisterOperations(OperationRegistrar<PanelSwitch>& r) {
        r("Show", &PanelSwitch::Show);
        r("Hide", &PanelSwitch::Hide);
    }
};

}  // namespace engine
