#pragma once
#include <vector>

#include "engine/core/engine.h"

namespace engine {

// Something the animation system moves on once a frame while it is live.
class Animated {
public:
    virtual ~Animated() = default;
    virtual void Advance(float deltaTime) = 0;
};

// Steps animators, clip players, particle systems and path followers after
// Update, so triggers set during the frame take effect in the same frame.
// Members join in OnEnable and leave in OnDisable.
class AnimationSystem : public System {
public:
    void Join(Animated& member);
    void Leave(Animated& member);
    void FrameStep(float deltaTime) override;
    size_t memberCount() const;

    // The current engine's system; leaving never creates one.
    static void JoinCurrent(Animated& member);
    static void LeaveCurrent(Animated& member);

private:
    std::vector<Animated*> members_;  // null once left; compacted after a step
    bool stepping_ = false;
};

}  // namespace engine
