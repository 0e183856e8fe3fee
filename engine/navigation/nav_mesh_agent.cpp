/*
 * Passes an agent's requests to the navigation world and keeps what must outlast it: the wanted
 * destination. Enabling joins the world and disabling leaves it; in between, path questions are
 * answered by the world, with fallbacks when there is none.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/navigation/navigation_world.h"

namespace engine {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// May be null, so callers other than OnEnable have to test it.
NavigationWorld* NavMeshAgent::World() {
    return Engine::exists() ? Engine::current().FindSystem<NavigationWorld>() : nullptr;
}

void NavMeshAgent::OnEnable() { Engine::current().GetSystem<NavigationWorld>().Join(*this); }

void NavMeshAgent::OnDisable() {
    if (auto* world = World()) world->Leave(*this);
    // The destination is left alone, so it is still there when the agent is enabled again.
    velocity_ = glm::vec3(0.0f);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!Finite(target)) {
        Log::Error("NavMeshAgent on \"" + gameObject().path() + "\" was given a destination that is not a number");
        return false;
    }
    // Stored before the request, which is handed only the agent itself.
    destination_ = target;
    wantsDestination_ = true;
    auto* world = World();
    return world ? world->Request(*this) : true;
}

void NavMeshAgent::ResetPath() {
    wantsDestination_ = false;
    if (auto* world = World()) world->Stop(*this);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!Finite(position)) {
        Log::Error("NavMeshAgent on \"" + gameObject().path() + "\" was warped to a point that is not a number");
        return false;
    }
    if (auto* world = World()) return world->Warp(*this, position);
    // Without a world there is no mesh to snap to, so the object goes exactly where asked.
    wantsDestination_ = false;
    transform().SetPosition(position);
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (auto* world = World()) return world->RemainingDistance(*this);
    return wantsDestination_ ? std::numeric_limits<float>::infinity() : 0.0f;
}

bool NavMeshAgent::hasPath() const {
    auto* world = World();
    return world && world->HasPath(*this);
}

bool NavMeshAgent::pathPending() const { return wantsDestination_ && !hasPath(); }

}  // namespace engine
