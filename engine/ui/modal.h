#pragma once
#include <cstdint>

#include "engine/core/component.h"

namespace engine {

// Marks a panel that, while it shows, owns the screen: it is drawn over
// every canvas, and a tap reaches only its own widgets; elsewhere it is
// swallowed. When several show, the one opened last is on top and takes
// the taps, and closing it hands them back to the one below. A modal inside
// another is part of it.
class Modal : public Component {
    HF_COMPONENT(Modal)
public:
    void OnEnable() override { openedAt_ = ++opened_; }
    // Orders the open panels: a later opening is higher.
    std::uint64_t openedAt() const { return openedAt_; }

private:
    static inline std::uint64_t opened_ = 0;
    std::uint64_t openedAt_ = 0;
};

}  // namespace engine
