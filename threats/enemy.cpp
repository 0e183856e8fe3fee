#include "threats/enemy.h"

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
    if (!agent) engine::Log::Error(std::string(typeName()) + " on \"" + gameObject().path() +
                                   "\" has no NavMeshAgent to chase the player with");
}

void EnemyChaser::Update() {
    player = CurrentPlayer(player);
    if (agent && player) agent->SetDestination(player->transform().position());
}
