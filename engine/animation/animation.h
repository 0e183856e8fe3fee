#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_event.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/key_cycle.h"
#include "engine/animation/part_pose.h"
#include "engine/animation/pose_motion.h"
#include "engine/core/component.h"

namespace engine {

// A clip: parts moved to their poses over `duration`, firing its events on
// the way; a looping clip goes there and back again until another clip is
// played. A clip with keys moves through them instead, and a looping one
// cycles (a gait). With a `groundSpeed`, the clip's pace follows the
// object's speed over the ground: its own pace at that speed, slower as the
// object slows, at most kMaxPace times faster.
struct AnimationClip {
    static constexpr float kMaxPace = 3.0f;

    std::string name;
    float duration = 1.0f;
    Easing easing = Easing::Linear;
    bool loop = false;
    std::vector<PartPose> poses;
    std::vector<AnimationEvent> events;
    std::vector<ClipKey> keys;
    float groundSpeed = 0.0f;  // metres a second; 0 keeps the clip's own pace

    void Reflect(Fields& f);
};

// The clip player: plays authored clips by name. Asking for the clip that is
// already playing lets it continue.
class Animation : public Component, public Animated {
    HF_COMPONENT(Animation)
public:
    std::vector<AnimationClip> clips;
    std::string clip;  // played when the object becomes active
    bool playAutomatically = true;

    // False (and one error line per name) when there is no such clip.
    bool Play(std::string_view name);
    void Stop();
    bool HasClip(std::string_view name) const { return FindClip(name) != nullptr; }
    bool IsPlaying(std::string_view name) const { return isPlaying() && playing_ == name; }
    bool isPlaying() const { return keyed_ ? cycle_.moving() : motion_.moving(); }
    // The clip playing now; "" when none.
    std::string_view playingClip() const { return isPlaying() ? std::string_view(playing_) : std::string_view(); }

    void OnEnable() override;
    void OnDisable() override { AnimationSystem::LeaveCurrent(*this); }
    void Reflect(Fields& f) override;
    void Advance(float deltaTime) override;

private:
    const AnimationClip* FindClip(std::string_view name) const;
    float Pace(const AnimationClip& clip, float deltaTime);
    const MotionClock& clock() const;

    std::string playing_;
    PoseMotion motion_;
    KeyCycle cycle_;
    bool keyed_ = false;
    std::optional<glm::vec3> lastPosition_;
    float groundSpeed_ = 0.0f;  // smoothed
    Log::ErrorOnce errors_, eventErrors_;
};

}  // namespace engine
