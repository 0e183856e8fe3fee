#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/sound_variety.h"

namespace engine {
class AudioSource;
class Fields;
}  // namespace engine

// A kind of ground and the steps heard on it: ground whose object, or an
// object it stands under, carries the tag.
struct StepSurface {
    std::string Tag;
    std::vector<std::string> Clips;
    void Reflect(engine::Fields& f);
};

// The player's steps: one each `StrideLength` walked over the ground, so
// their cadence follows the walking speed, none while standing or in the
// air. Each step is a take of the surface underfoot (`Clips` where no
// surface's tag matches), a little louder or softer than the last.
class Footsteps : public engine::Component {
    HF_COMPONENT(Footsteps)
public:
    engine::AudioSource* Source = nullptr;  // the object's own when empty
    std::vector<std::string> Clips;
    std::vector<StepSurface> Surfaces;
    float StrideLength = 0.75f;  // metres between steps
    float MinSpeed = 0.4f;       // metres a second; slower is standing still
    float Volume = 0.35f;
    float VolumeVariation = 0.2f;
    float GroundReach = 0.4f;  // how far below the feet the ground may be

    // The clips of the ground under the feet; none in the air.
    const std::vector<std::string>* ClipsUnderFeet() const;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void Reflect(engine::Fields& f) override;

private:
    // A move this large in one frame is a placement, not a walk.
    static constexpr float kMaxWalkSpeed = 15.0f;

    void Step();
    glm::vec3 Feet() const;

    std::optional<glm::vec3> last_;
    float walked_ = 0.0f;
    SoundVariety variety_;
};
