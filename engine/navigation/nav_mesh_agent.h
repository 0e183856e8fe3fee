#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {

class NavigationWorld;

// Walks its object over the navigation mesh: give it a destination and it
// finds and follows its own path, avoiding the other agents, turning toward
// where it goes. The object's position is the agent's feet.
//
// A destination given while the agent is inactive, or before the scene's
// mesh exists, is kept and followed once it can be. Moving the object's
// transform from outside puts the agent there.
class NavMeshAgent : public Component {
    HF_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;           // metres per second
    float acceleration = 8.0f;    // metres per second squared
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float radius = 0.3f;  // kept from other agents
    float height = 1.8f;
    // Holds the agent where it is; its destination stays for when it goes on.
    bool isStopped = false;

    // The nearest point on the mesh to `target` becomes the destination.
    // False (and an error line) for a point that is not a number.
    bool SetDestination(const glm::vec3& target);
    void ResetPath();
    // Puts the agent at the nearest point of the mesh to `position` and
    // forgets its destination; false when no mesh is near.
    bool Warp(const glm::vec3& position);

    // Zero while standing, and from the frame it arrives.
    glm::vec3 velocity() const { return velocity_; }
    // Along the path to its end; 0 without a destination, infinite while the
    // path is still being searched.
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override {
        f("speed", speed, {0, 1000});
        f("acceleration", acceleration, {0, 10000});
        f("angularSpeed", angularSpeed, {0, 100000});
        f("stoppingDistance", stoppingDistance, {0, 1000});
        f("radius", radius, {0, 10});
        f("height", height, {0.01, 100});
    }

private:
    friend class NavigationWorld;
    static NavigationWorld* World();

    int slot_ = -1;  // place in the crowd
    bool wantsDestination_ = false;
    glm::vec3 destination_{0.0f};
    glm::vec3 velocity_{0.0f};
    glm::vec3 placedAt_{0.0f};  // where the world last put the transform
    bool warnedOffMesh_ = false;
};

}  // namespace engine
