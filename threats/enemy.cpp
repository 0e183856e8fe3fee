/*
 * Walks an enemy towards the player and picks its clip from the speed it really has. Awake looks
 * up the player, the agent and the animation once. Each Update then refreshes the player before
 * setting the destination, because Reach reads the player's position. Without an agent or a player
 * no destination is set.
 */
#include "threats/enemy.h"

#include <glm/glm.hpp>

#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "interaction/interact.h"

engine::GameObject* FindPlayer() {
    auto* interact = engine::SceneManager::GetActiveScene().FindObjectOfType<Interact>();
    return interact ? &interact->gameObject() : nullptr;
}

engine::GameObject* CurrentPlayer(engine::GameObject* player) {
    // The controller may switch characters; the one playing is the one to follow.
    if (player && player->activeInHierarchy()) return player;
    return FindPlayer();
}

void EnemyChaser::Awake() {
    player = FindPlayer();
    agent = GetComponent<engine::NavMeshAgent>();
    if (!agent)
        engine::Log::Error(std::string(typeName()) + " on \"" + gameObject().path() +
                           "\" has no NavMeshAgent to chase the player with");
    animation_ = GetComponent<engine::Animation>();
    hasIdle_ = animation_ && animation_->HasClip(kIdleClip);
}

void EnemyChaser::Update() {
    player = CurrentPlayer(player);
    if (agent && player) agent->SetDestination(Reach());
    ShowMotion();
}

glm::vec3 EnemyChaser::Reach() const {
    const glm::vec3 target = player->transform().position();
    glm::vec3 away = transform().position() - target;
    // Height is dropped, so the stop lies level with the player: seen from (3, 2, 4), a player at
    // the origin gives distance 5 and the stop (0.6, 0, 0.8).
    away.y = 0.0f;
    const float distance = glm::length(away);
    // Straight above or on the player there is no direction to scale, and the division would be by
    // zero.
    if (distance < 1e-3f) return transform().position();
    return target + away * (kArmsLength / distance);
}

// A run frozen mid-stride reads as a statue: standing, it idles instead.
void EnemyChaser::ShowMotion() {
    if (!agent || !hasIdle_) return;
    const bool standing = glm::length(agent->velocity()) < kStandingSpeed;
    animation_->Play(standing ? kIdleClip : kRunClip);
}
