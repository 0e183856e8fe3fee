/*
 * Switches sound objects on and off as the player enters a trigger or a component is enabled. The
 * trigger handlers share IsPlayer as their filter, so other bodies passing through change nothing.
 * Only breathing undoes its own change, by a delayed call.
 */
#include "interaction/ambient_sounds.h"

#include "engine/physics/collider.h"
#include "interaction/scene_refs.h"

namespace {
// Tests the tag of the object the collider reports, so that object must itself be tagged "Player".
bool IsPlayer(const engine::Collider& other) { return other.gameObject().CompareTag("Player"); }
}  // namespace

void breathing::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    interaction::SetActiveIfAssigned(*this, BreathingSound, "BreathingSound", true);
    // The delayed call finds BreathOff by the name given in RegisterOperations; the two texts must
    // match.
    Invoke("BreathOff", 5.0f);
}

void breathing::BreathOff() { interaction::SetActiveIfAssigned(*this, BreathingSound, "BreathingSound", false); }

void swingsoundOff::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) interaction::SetActiveIfAssigned(*this, SwingSound, "SwingSound", false);
}

void SpiderSound::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) interaction::SetActiveIfAssigned(*this, InsectSound, "InsectSound", true);
}

void WolfSound::OnEnable() {
    // Both switches happen together on enabling; disabling this component does not bring the radio
    // back.
    interaction::SetActiveIfAssigned(*this, WolfSound_, "WolfSound_", true);
    interaction::SetActiveIfAssigned(*this, RadioSound, "RadioSound", false);
}
