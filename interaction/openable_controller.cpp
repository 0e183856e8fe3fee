/*
 * Toggles between Opened and Closed with the matching animator trigger; any state other than
 * Closed is treated as open.
 */
#include "interaction/openable_controller.h"

#include "interaction/creak.h"
#include "interaction/scene_refs.h"

void OpenableController::Execute() {
    if (state == OpenableStates::Closed) {
        interaction::FireTrigger(*this, "Open");
        state = OpenableStates::Opened;
    } else {
        interaction::FireTrigger(*this, "Close");
        state = OpenableStates::Closed;
    }
    Creak::Of(*this);
}
