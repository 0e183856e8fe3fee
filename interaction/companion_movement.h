#pragma once
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "interaction/scene_refs.h"

namespace engine {
class Animation;
class Animator;
class NavMeshAgent;
}  // namespace engine

// The companion that leads the player through a house: it walks by itself
// over the navigation mesh to the level's companion points, showing its walk
// while it moves and its idle while it stands. The dog plays clips; the ghost
// girl ("GirlGhost") drives the "Walk" and "Idle" booleans of her animator.
class CompanionMovement : public engine::Component {
    HF_COMPONENT(CompanionMovement)
public:
    static constexpr const char* kGirlGhost = "GirlGhost";
    static constexpr const char* kWalkClip = "Walk";
    static constexpr const char* kIdleClip = "Simple Idle";

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Sends the companion to point `pointIndex` of the current level. A level
    // without a record, or a point it does not hold, leaves the destination
    // as it was.
    void ChangePosition(int pointIndex);

    static void RegisterOperations(engine::OperationRegistrar<CompanionMovement>& r) {
        r("ChangePosition", &CompanionMovement::ChangePosition);
    }

private:
    engine::GameObject* PointOfCurrentLevel(int pointIndex);
    void ShowMotion(bool moving);

    engine::NavMeshAgent* agent = nullptr;
    bool isGirlGhost = false;
    engine::Animator* myAnimator = nullptr;
    engine::Animation* myAnimation = nullptr;
    int walk = 0, idle = 0;
    interaction::ReportOnce refs_;
};
