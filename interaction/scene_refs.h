#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace interaction {

// Fires a trigger on the owner's own animation controller; an error line
// when the object has none.
void FireTrigger(engine::Component& owner, std::string_view trigger);

// Shows or hides an editor-set object; an error line naming the field when
// it was left empty.
void SetActiveIfAssigned(engine::Component& owner, engine::GameObject* target, std::string_view field, bool active);

// An error line about the owner: its type and path, then the text.
void ReportError(const engine::Component& owner, const std::string& text);

// For checks made every frame: each editor reference left empty is reported
// once, by the same line as SetActiveIfAssigned.
class ReportOnce {
public:
    bool Assigned(const engine::Component& owner, const void* reference, std::string_view field);
    // An error about the owner, written the first time its text comes up.
    void Error(const engine::Component& owner, const std::string& text);

private:
    engine::Log::ErrorOnce errors_;
};

// The error line of SetComponentEnabledIfAssigned, kept out of the template.
void ReportMissingComponent(const engine::Component& owner, std::string_view field, std::string_view componentType);

// Switches a component of type C on an editor-set object; an error line
// naming the field when it was left empty or the object lacks a C.
template <class C>
void SetComponentEnabledIfAssigned(engine::Component& owner, engine::GameObject* target, std::string_view field,
                                   bool enabled) {
    C* component = target ? target->GetComponent<C>() : nullptr;
    if (!component) {
        ReportMissingComponent(owner, field, C::TypeName);
        return;
    }
    component->SetEnabled(enabled);
}

}  // namespace interaction
