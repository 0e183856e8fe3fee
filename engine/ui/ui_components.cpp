/*
 * Enters the ten concrete UI component types in the given registry, from the canvas and its layout
 * to widgets and panels. Graphic and Selectable are left out, as they serve here only as bases of
 * the drawn and usable widgets.
 */
#include "engine/ui/ui_components.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/modal.h"
#include "engine/ui/panel_switch.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>();
    registry.Register<RectTransform>();
    registry.Register<CanvasGroup>();
    registry.Register<Text>();
    registry.Register<Image>();
    registry.Register<Button>();
    registry.Register<Slider>();
    registry.Register<Dropdown>();
    registry.Register<Modal>();
    registry.Register<PanelSwitch>();
}

}  // namespace engine
