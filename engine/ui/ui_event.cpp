/*
 * Carries out an authored binding on the first component of the target whose type name matches; a
 * missing target or component is logged and nothing is called.
 */
#include "engine/ui/ui_event.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void UiBinding::Call(const OperationArg& dynamic) const {
    if (!target) {
        Log::Error("A UI binding to \"" + operation + "\" has no target object");
        return;
    }
    for (auto& c : target->components())
        if (c->typeName() == component) {
            // A monostate argument means none was fixed: an event raised with 0.5 passes 0.5,
            // while a binding fixed to 1 passes 1.
            c->CallOperation(operation, std::holds_alternative<std::monostate>(argument) ? dynamic : argument);
            return;
        }
    Log::Error("A UI binding to \"" + operation + "\" finds no " + component + " on \"" + target->path() + "\"");
}

}  // namespace engine
