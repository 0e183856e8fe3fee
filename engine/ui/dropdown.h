#pragma once
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Text;

// A chooser among `options`. A tap opens its list below it; a tap on an
// entry picks it and raises `onValueChanged` when the choice changes; a tap
// anywhere else closes the list.
class Dropdown : public Selectable {
    HF_COMPONENT(Dropdown)
public:
    std::vector<std::string> options;
    Text* captionText = nullptr;  // shows the current option
    UiEvent<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& more) { options.insert(options.end(), more.begin(), more.end()); }
    void ClearOptions();
    bool expanded() const { return expanded_; }
    void Show();
    void Hide() { expanded_ = false; }
    // An entry's rectangle under the control's own.
    static ScreenRect OptionRect(const ScreenRect& control, int index);
    // Picks the entry under the point, if any, and closes the list.
    void PickAt(glm::vec2 point, const ScreenRect& control);

    void Start() override { RefreshCaption(); }
    void OnDisable() override { expanded_ = false; }
    void OnPointerClick(const PointerEvent&) override;
    void Reflect(Fields& f) override;

private:
    void RefreshCaption();
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
