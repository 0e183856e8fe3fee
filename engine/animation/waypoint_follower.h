#pragma once
#include <string>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

// Moves its object along marker objects placed in the scene, at `speed`
// units per second, turning to face where it goes. At the end it starts
// over from the first marker or, without `loop`, stays at the last. While
// disabled it stands where it is and goes on from there when enabled again.
class WaypointFollower : public Component, public Animated {
    HF_COMPONENT(WaypointFollower)
public:
    std::vector<GameObject*> waypoints;
    float speed = 5.0f;
    bool loop = true;
    float turnSpeed = 180.0f;  // degrees per second; 0 turns at once

    // Reached the last marker of a path that does not loop.
    bool finished() const { return finished_; }

    void OnEnable() override { AnimationSystem::JoinCurrent(*this); }
    void OnDisable() override { AnimationSystem::LeaveCurrent(*this); }
    void Reflect(Fields& f) override;
    void Advance(float deltaTime) override;

private:
    bool NextTarget();
    void TurnTowards(const glm::vec3& heading, float deltaTime);

    int target_ = 0;
    bool finished_ = false;
    Log::ErrorOnce errors_;
};

}  // namespace engine
