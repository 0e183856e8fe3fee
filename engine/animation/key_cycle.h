#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/part_pose.h"
#include "engine/animation/pose_motion.h"

namespace engine {

class Fields;
class GameObject;

// The poses parts reach `time` seconds into a clip.
struct ClipKey {
    float time = 0.0f;
    std::vector<PartPose> poses;

    void Reflect(Fields& f);
};

// Moves parts through a row of keys in time order, each leg from where the
// parts stand to the next key's poses. A loop goes on from the last key to
// the first, reaching it again `time` seconds into the next round, so a gait
// cycles instead of swinging back; the first leg leads from wherever the
// parts stood, so a key at time 0 is reached at once.
class KeyCycle : public MotionClock {
public:
    void Begin(GameObject& root, std::vector<ClipKey> keys, float duration, Easing easing, bool loop,
               std::string_view owner);
    // Moves on by deltaTime; true on the step that reaches the last key
    // (never for a loop).
    bool Advance(GameObject& root, float deltaTime);
    void Stop();
    bool moving() const { return moving_; }
    bool Passed(float time) const override;

private:
    void BeginLeg(GameObject& root, double duration);
    double LegDuration() const;

    std::vector<ClipKey> keys_;
    PoseMotion leg_;
    size_t next_ = 0;
    double duration_ = 0.0, legLeft_ = 0.0;
    double total_ = 0.0, stepFrom_ = -1.0, stepTo_ = -1.0;
    bool firstStep_ = true;
    Easing easing_ = Easing::Linear;
    bool loop_ = false, moving_ = false, reportedNoTime_ = false;
    std::string owner_;
};

}  // namespace engine
