/*
 * Reacts to an object named Meat entering the volume while the current level is 4: it sets a flag
 * on the scene's Interact, sends the dog on and completes the task. A missing controller or dog is
 * logged and the later steps still run.
 */
#include "interaction/object_trigger.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/game_manager.h"
#include "interaction/companion_movement.h"
#include "interaction/interact.h"
#include "interaction/scene_refs.h"

void ObjectTrigger::OnTriggerEnter(engine::Collider& other) {
    if (GameManager::Instance().CurrentLevel != 4 || other.gameObject().name != "Meat") return;
    if (auto* interact = gameObject().scene()->FindObjectOfType<Interact>())
        interact->meatPlaced = true;
    else
        interaction::ReportError(*this, "no interaction controller in the scene to tell the meat is placed");
    // Null both when dog4 is unset and when it lacks the component, so one error covers the two
    // cases.
    auto* dog = dog4 ? dog4->GetComponent<CompanionMovement>() : nullptr;
    if (dog)
        dog->ChangePosition(2);
    else
        interaction::ReportMissingComponent(*this, "dog4", CompanionMovement::TypeName);
    if (objectiveDone_) return;
    objectiveDone_ = true;
    GameManager::Instance().TaskComplete();
}
