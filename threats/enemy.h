#pragma once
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
// once it stands. Reaching the player does nothing: the death is the timed
// end of the spawner's sequence.
class EnemyChaser : public engine::Component {
public:
    static constexpr const char* kRunClip = "Run";
    static constexpr const char* kIdleClip = "Idle";
    static constexpr float kStandingSpeed = 0.3f;  // metres a second

    engine::GameObject* player = nullptr;
    engine::NavMeshAgent* agent = nullptr;

    void Awake() override;
    void Update() override;

private:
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
