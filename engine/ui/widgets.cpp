/*
 * Holds the rules by which the controls take, limit and announce their values. Pointer input ends
 * in the same setters that code calls: Slider::DragTo goes through SetValue and Constrain,
 * Dropdown::PickAt through SetValue and SetValueWithoutNotify. A change event goes out only when
 * the stored value really differs. Loading through Reflect corrects the value without raising the
 * event.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && EffectiveGroup(gameObject()).interactable; }

// NaN is tested first because std::clamp would pass it through: its comparisons with NaN are all
// false.
void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

// Slider

float Slider::Constrain(float v) const {
    // The limits may be authored in reverse; std::clamp is undefined when its low bound is above
    // its high one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float next = Constrain(v);
    // Compared after Constrain, so a drag that stays on the same whole number raises no event.
    if (next == value_) return;
    value_ = next;
    onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// With limits 0 to 10 and a bar from x = 100 to 300, a pointer at 150 gives t = 0.25 and the value
// 2.5, or 3 with wholeNumbers. The width test also keeps the division from a zero.
void Slider::DragTo(const PointerEvent& e) {
    float width = e.rect.size().x;
    if (!IsInteractable() || width <= 0) return;
    float t = std::clamp((e.position.x - e.rect.min.x) / width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::Reflect(Fields& f) {
    f("interactable", interactable);
    f("minValue", minValue);
    f("maxValue", maxValue);
    f("wholeNumbers", wholeNumbers);
    f("value", value_);
    f("onValueChanged", onValueChanged.bindings);
    // Runs last, since Constrain needs the limits and wholeNumbers just read.
    if (f.reading()) value_ = Constrain(value_);
}

// Dropdown

void Dropdown::SetValueWithoutNotify(int index) {
    if (options.empty()) {
        value_ = 0;
    } else {
        value_ = std::clamp(index, 0, int(options.size()) - 1);
    }
    RefreshCaption();
}

void Dropdown::SetValue(int index) {
    int before = value_;
    SetValueWithoutNotify(index);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::ClearOptions() {
    options.clear();
    SetValueWithoutNotify(0);
}

void Dropdown::Show() {
    if (IsInteractable() && !options.empty()) expanded_ = true;
}

// Options hang below the control, each as tall as it: for a control spanning y 100 to 130, option
// 0 spans 70 to 100 and option 1 spans 40 to 70.
ScreenRect Dropdown::OptionRect(const ScreenRect& control, int index) {
    float h = control.size().y;
    glm::vec2 lo{control.min.x, control.min.y - h * float(index + 1)};
    return {lo, {control.max.x, lo.y + h}};
}

void Dropdown::PickAt(glm::vec2 point, const ScreenRect& control) {
    expanded_ = false;
    // Neighbours share an edge and Contains includes it, so the upper option wins there. A point
    // on no option just closes the list.
    for (int i = 0; i < int(options.size()); ++i)
        if (OptionRect(control, i).Contains(point)) return SetValue(i);
}

void Dropdown::OnPointerClick(const PointerEvent&) { Show(); }

void Dropdown::RefreshCaption() {
    // With no options value_ is 0, the test fails and the caption keeps its old text.
    if (captionText && value_ < int(options.size())) captionText->text = options[size_t(value_)];
}

void Dropdown::Reflect(Fields& f) {
    f("interactable", interactable);
    f("options", options);
    f("captionText", captionText);
    f("value", value_);
    f("onValueChanged", onValueChanged.bindings);
    if (f.reading() && !options.empty() && (value_ < 0 || value_ >= int(options.size()))) {
        Log::Error("Dropdown on \"" + gameObject().path() + "\": value " + std::to_string(value_) +
                   " is not one of its " + std::to_string(options.size()) + " options");
        value_ = std::clamp(value_, 0, int(options.size()) - 1);
    }
}

}  // namespace engine
