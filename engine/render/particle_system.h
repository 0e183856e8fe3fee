#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

// One particle, in world space, for the renderer to draw.
struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
};

// An effect that emits particles from its object's position along its up
// axis. Only the look is authored; the renderer draws particles(). Stop ends
// the emission and lets the living particles fade out; hiding the object
// clears them.
class ParticleSystem : public Component, public Animated {
    HF_COMPONENT(ParticleSystem)
public:
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5.0f;  // emission time of a non-looping effect
    float rate = 20.0f;     // particles per second
    float lifetime = 1.0f;
    float speed = 1.0f;
    float spread = 25.0f;  // cone half-angle in degrees
    float size = 0.1f;
    float gravity = 0.0f;  // downward acceleration
    Color color = Color::Red();
    int maxParticles = 100;

    void Play();
    void Stop() { playing_ = false; }
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;
    void Advance(float deltaTime) override;
    static void RegisterOperations(OperationRegistrar<ParticleSystem>& r) {
        r("Play", &ParticleSystem::Play);
        r("Stop", &ParticleSystem::Stop);
    }

private:
    void Emit(float deltaTime);
    glm::vec3 RandomDirection();
    float NextUnit();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float emitTime_ = 0.0f, emitCarry_ = 0.0f;
    // A generator of its own: how many sparks fly must not shift the game's
    // seeded random sequence.
    std::uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace engine
