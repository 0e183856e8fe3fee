/*
 * Flips a door between Opened and Closed, firing the opposite trigger and then the creak; the
 * state changes even when FireTrigger finds no Animator.
 */
#include "interaction/open_close_controller.h"

#include "interaction/creak.h"
#include "interaction/scene_refs.h"

void OpenCloseController::Execute() {
    if (state == ObjectStates::Opened) {
        interaction::FireTrigger(*this, "Close");
        state = ObjectStates::Closed;
    } else if (state == ObjectStates::Closed) {
        interaction::FireTrigger(*this, "Open");
        state = ObjectStates::Opened;
    } else {
        return;  // locked: it does not move
    }
    Creak::Of(*this);
}
