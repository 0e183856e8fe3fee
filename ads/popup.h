#pragma once
#include <string>

#include "engine/core/component.h"

namespace Vendrelis {

// What the kit needs of the game's message popup, so that it can tell the
// player something without knowing the game. The last one to wake is the
// scene's popup.
class Popup : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Popup";
    static inline Popup* current = nullptr;

    virtual void Tell(const std::string& message) = 0;

    void Awake() override { current = this; }
    void OnDestroy() override {
        if (current == this) current = nullptr;
    }
};

}  // namespace Vendrelis
