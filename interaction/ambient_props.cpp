/*
 * Changes the scenery by switching assigned objects and components on or off when a component is
 * enabled, a trigger is entered or a delay has run out. The actions set fixed states instead of
 * toggling, so repeating one asks for the same result, and nothing here switches anything back.
 */
#include "interaction/ambient_props.h"

#include <string>

#include "engine/animation/waypoint_follower.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "interaction/scene_refs.h"

void gateoff::OnEnable() {
    interaction::SetActiveIfAssigned(*this, LeftSide, "LeftSide", false);
    interaction::SetActiveIfAssigned(*this, RightSide, "RightSide", false);
}

void stoper::OnTriggerEnter(engine::Collider&) {
    // Disables the path follower and not the car itself, so the car stays in view where it
    // stopped.
    interaction::SetComponentEnabledIfAssigned<engine::WaypointFollower>(*this, Car, "Car", false);
    // The index goes into the field name, so that a tyre is named as, say, "Tyres[2]".
    for (size_t i = 0; i < Tyres.size(); ++i)
        interaction::SetActiveIfAssigned(*this, Tyres[i], "Tyres[" + std::to_string(i) + "]", false);
    interaction::SetActiveIfAssigned(*this, NewTyre, "NewTyre", true);
    interaction::SetActiveIfAssigned(*this, CarBreak, "CarBreak", true);
    interaction::SetActiveIfAssigned(*this, wolfsound, "wolfsound", false);
}

void cagedetection::OnTriggerEnter(engine::Collider& other) {
    // Matches the body by its exact object name; renaming that object in the scene would leave the
    // cage collider as it is.
    if (other.gameObject().name != "polySurface1") return;
    engine::Log::Info("its a dog");
    interaction::SetComponentEnabledIfAssigned<engine::BoxCollider>(*this, CageCollider, "CageCollider", true);
}

// Reached by name through Invoke in Start, so the text there and in RegisterOperations must stay
// the same.
void BloodParticleStrats::BloodParticelStart() {
    interaction::SetActiveIfAssigned(*this, BloodParticless, "BloodParticless", true);
}
