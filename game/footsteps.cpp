/*
 * Measures how far the object really moved each frame and plays a step sound whenever a stride has
 * been covered. LateUpdate compares the position with last_ and adds to walked_; Step then asks
 * ClipsUnderFeet, which casts a ray down from Feet, what to play. An empty last_ means there is no
 * earlier position to measure from.
 */
#include "game/footsteps.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"

namespace {
float Horizontal(glm::vec3 v) { return glm::length(glm::vec2(v.x, v.z)); }
}  // namespace

void StepSurface::Reflect(engine::Fields& f) {
    f("Tag", Tag);
    f("Clips", Clips);
}

void Footsteps::Awake() {
    if (!Source) Source = &OwnAudioSource(*this);
}

// Back from a hidden spell (a cutscene, another house): no step for the way here.
void Footsteps::OnEnable() { last_.reset(); }

void Footsteps::LateUpdate() {
    const glm::vec3 at = transform().position();
    const float dt = engine::Time::deltaTime();
    // With no time passed there is no speed to work out. last_ is then left alone, so any movement
    // counts in the next frame that has a duration.
    if (!last_ || dt <= 0.0f) {
        if (!last_) last_ = at;
        return;
    }
    const float moved = Horizontal(at - *last_);
    last_ = at;
    const float speed = moved / dt;
    if (speed < MinSpeed || speed > kMaxWalkSpeed) {
        walked_ = StrideLength * 0.5f;  // the first step of a walk comes half a stride in
        return;
    }
    walked_ += moved;
    if (walked_ < StrideLength) return;
    // Keeps the overshoot so that the spacing stays even: 0.80 walked with a stride of 0.75 leaves
    // 0.05. A long frame still gives one step, and the minimum keeps fmod from a zero divisor.
    walked_ = std::fmod(walked_, std::max(StrideLength, 0.05f));
    Step();
}

void Footsteps::Step() {
    const std::vector<std::string>* clips = ClipsUnderFeet();
    if (clips && Source && Source->isActiveAndEnabled()) variety_.PlayOn(*Source, *clips, Volume, VolumeVariation);
}

// The result points into Surfaces or Clips, so it holds only while those lists stay unchanged.
const std::vector<std::string>* Footsteps::ClipsUnderFeet() const {
    constexpr float kAboveFeet = 0.5f;  // inside the body, which the ray does not strike
    engine::RaycastHit hit;
    const glm::vec3 from = Feet() + glm::vec3(0.0f, kAboveFeet, 0.0f);
    // The start height is added to the reach, so 0.5 plus 0.4 still ends 0.4 below the feet.
    if (!engine::Physics::Raycast(from, glm::vec3(0.0f, -1.0f, 0.0f), hit, kAboveFeet + GroundReach)) return nullptr;
    // Climbs from the struck object to its parents, so the nearest tagged object wins; on one
    // object the order of Surfaces decides.
    for (const engine::GameObject* at = hit.colliderObject(); at; at = at->parent())
        for (const StepSurface& surface : Surfaces)
            if (at->CompareTag(surface.Tag)) return &surface.Clips;
    return &Clips;
}

// The bottom of the character's capsule, else the object's own place.
glm::vec3 Footsteps::Feet() const {
    glm::vec3 at = transform().position();
    if (const auto* body = GetComponent<engine::CharacterController>())
        at += body->center - glm::vec3(0.0f, body->height / 2, 0.0f);
    return at;
}

void Footsteps::Reflect(engine::Fields& f) {
    f("Source", Source);
    f("Clips", Clips);
    f("Surfaces", Surfaces);
    f("StrideLength", StrideLength, {0.05, 5});
    f("MinSpeed", MinSpeed, {0, 10});
    f("Volume", Volume, {0, 1});
    f("VolumeVariation", VolumeVariation, {0, 1});
    f("GroundReach", GroundReach, {0, 5});
}
