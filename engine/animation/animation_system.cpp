#include "engine/animation/animation_system.h"

#include <algorithm>

namespace engine {

void AnimationSystem::Join(Animated& member) {
    if (std::find(members_.begin(), members_.end(), &member) == members_.end()) members_.push_back(&member);
}

void AnimationSystem::Leave(Animated& member) {
    auto it = std::find(members_.begin(), members_.end(), &member);
    if (it == members_.end()) return;
    // A member may leave while the others are stepped (an animation event hides an object).
    if (stepping_)
        *it = nullptr;
    else
        members_.erase(it);
}

void AnimationSystem::FrameStep(float deltaTime) {
    stepping_ = true;
    // Members joining during the step wait for the next frame.
    for (size_t i = 0, n = members_.size(); i < n; ++i)
        if (Animated* member = members_[i]) member->Advance(deltaTime);
    stepping_ = false;
    std::erase(members_, nullptr);
}

size_t AnimationSystem::memberCount() const {
    return size_t(std::count_if(members_.begin(), members_.end(), [](Animated* m) { return m != nullptr; }));
}

void AnimationSystem::JoinCurrent(Animated& member) {
    if (Engine::exists()) Engine::current().GetSystem<AnimationSystem>().Join(member);
}

void AnimationSystem::LeaveCurrent(Animated& member) {
    if (!Engine::exists()) return;
    if (auto* system = Engine::current().FindSystem<AnimationSystem>()) system->Leave(member);
}

}  // namespace engine
