/*
 * Sends the companion to authored points of the current level and matches its animation to its
 * movement. ChangePosition looks up a point through GameController's level records and hands its
 * position to the navigation agent; Update then reads the agent's velocity and lets ShowMotion
 * pick walk or idle. OnEnable finds the agent and Start the animation component, and the other
 * methods rely on both.
 */
#include "interaction/companion_movement.h"

#include <glm/gtx/norm.hpp>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/game_controller.h"
#include "game/game_manager.h"

namespace {
// The levels whose companion heads for its first point as it wakes.
bool LeadsTheWay(int level) { return level >= 1 && level <= 6; }
}  // namespace

void CompanionMovement::OnEnable() {
    agent = GetComponent<engine::NavMeshAgent>();
    // The agent has to be fetched first, as ChangePosition gives no destination without one.
    // Enabling the companion again on these levels sends it back to point 0.
    if (LeadsTheWay(GameManager::Instance().CurrentLevel)) ChangePosition(0);
}

void CompanionMovement::Start() {
    // The name decides which of the two animation components is fetched; the other pointer stays
    // null, and ShowMotion branches on the same flag. Without an agent the companion is treated as
    // the dog.
    isGirlGhost = agent && agent->gameObject().name == kGirlGhost;
    if (isGirlGhost)
        myAnimator = GetComponent<engine::Animator>();
    else
        myAnimation = GetComponent<engine::Animation>();
    walk = engine::Animator::StringToHash("Walk");
    idle = engine::Animator::StringToHash("Idle");
}

void CompanionMovement::Update() {
    if (!refs_.Assigned(*this, agent, "NavMeshAgent")) return;
    // The squared length is enough to tell moving from standing and saves a square root.
    ShowMotion(glm::length2(agent->velocity()) > 0.0f);
}

void CompanionMovement::ShowMotion(bool moving) {
    if (isGirlGhost) {
        if (!refs_.Assigned(*this, myAnimator, "Animator")) return;
        // The two booleans are set as opposites in the same call, so the animator does not keep
        // both on.
        myAnimator->SetBool(walk, moving);
        myAnimator->SetBool(idle, !moving);
    } else if (refs_.Assigned(*this, myAnimation, "Animation")) {
        myAnimation->Play(moving ? kWalkClip : kIdleClip);
    }
}

void CompanionMovement::ChangePosition(int pointIndex) {
    // The point is checked before the agent is touched, so a failed lookup leaves the current walk
    // going.
    engine::GameObject* point = PointOfCurrentLevel(pointIndex);
    if (!point) return;
    if (!agent) {
        interaction::ReportError(*this, "no NavMeshAgent to walk to companion point " + std::to_string(pointIndex));
        return;
    }
    agent->SetDestination(point->transform().position());
}

engine::GameObject* CompanionMovement::PointOfCurrentLevel(int pointIndex) {
    const int level = GameManager::Instance().CurrentLevel;
    GameController* controller = GameController::instance;
    // Levels count from 1 but records and points from 0: level 3, point 0 is
    // Levels[2].companionPoints[0]. The level >= 1 test must come before the subtraction, which
    // would otherwise run below the first record.
    const bool hasRecord = controller && level >= 1 && size_t(level) <= controller->Levels.size();
    const auto* points = hasRecord ? &controller->Levels[size_t(level - 1)].companionPoints : nullptr;
    engine::GameObject* point =
        points && pointIndex >= 0 && size_t(pointIndex) < points->size() ? (*points)[size_t(pointIndex)] : nullptr;
    // One report covers a missing controller or record, an index out of range and an entry left
    // unassigned.
    if (!point)
        interaction::ReportError(*this, "Level->" + std::to_string(level) + " has no companion point " +
                                            std::to_string(pointIndex) + "; the companion keeps its destination");
    return point;
}
