#pragma once
#include "engine/core/component.h"

// The companion that walks by itself to the current level's points.
class CompanionMovement : public engine::Component {
    HF_COMPONENT(CompanionMovement)
public:
    // Sends the companion to point `index` of the current level.
    void ChangePosition(int index);
};

inline void CompanionMovement::ChangePosition(int) {}
