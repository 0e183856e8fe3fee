#pragma once
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/text.h"

// The house-complete panel's figures: the coins the house just won earned,
// the time left on its clock and the clues first found in it.
class HouseSummary : public engine::Component {
    HF_COMPONENT(HouseSummary)
public:
    engine::Text* CoinsText = nullptr;
    engine::Text* TimeText = nullptr;
    engine::Text* CluesText = nullptr;

    // Every frame it shows: the panel comes up before the win is counted.
    void Update() override;

    void Reflect(engine::Fields& f) override {
        f("CoinsText", CoinsText);
        f("TimeText", TimeText);
        f("CluesText", CluesText);
    }
};
