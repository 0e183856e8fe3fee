#pragma once
#include "engine/core/fields.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A horizontal bar from minValue to maxValue. Setting the value clamps it
// and raises `onValueChanged` when it changes; dragging sets it from the
// pointer's place along the bar.
class Slider : public Selectable {
    HF_COMPONENT(Slider)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v) { value_ = Constrain(v); }
    // Where the value lies between min and max, 0 to 1.
    float normalizedValue() const;

    void OnPointerDown(const PointerEvent& e) override { DragTo(e); }
    void OnDrag(const PointerEvent& e) override { DragTo(e); }
    void Reflect(Fields& f) override;

private:
    float Constrain(float v) const;
    void DragTo(const PointerEvent& e);
    float value_ = 0.0f;
};

}  // namespace engine
