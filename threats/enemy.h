#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class Animation;
class GameObject;
class NavMeshAgent;
}  // namespace engine

// The active scene object carrying the player's interaction controller; null
// when there is none.
engine::GameObject* FindPlayer();
// `player` while it is still the active player, else the one found now.
engine::GameObject* CurrentPlayer(engine::GameObject* player);

// An enemy walking after the player's current position on its own navigation
// agent, its "Run" clip playing as it goes and its "Idle", where it has one,
// once it stands, at arm's length from the player. Reaching the player does
// nothing: the death is the timed end of the spawner's sequence.
class EnemyChaser : public engine::Component {
public:
    static constexpr const char* kRunClip = "Run";
    static constexpr const char* kIdleClip = "Idle";
    static constexpr float kStandingSpeed = 0.3f;  // metres a second
    // Where it stops from the player's centre: close enough to be what found
    // them, clear of the camera.
    static constexpr float kArmsLength = 1.0f;  // metres

    engine::GameObject* player = nullptr;
    engine::NavMeshAgent* agent = nullptr;

    void Awake() override;
    void Update() override;

private:
    // The player's position seen from here, held off by arm's length.
    glm::vec3 Reach() const;
    void ShowMotion();
    engine::Animation* animation_ = nullptr;
    bool hasIdle_ = false;
};

class EnemyBug : public EnemyChaser {
    HF_COMPONENT(EnemyBug)
};

class EnemyEvil : public EnemyChaser {
    HF_COMPONENT(EnemyEvil)
};
