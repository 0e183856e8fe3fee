/*
 * Simulates particles thrown from the object within a cone. Play starts emission, and Advance
 * moves the living particles, drops the old ones and then lets Emit add new ones. When emission
 * ends the living ones fly on until their age runs out, while disabling clears them at once.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

void ParticleSystem::Play() {
    if (!isActiveAndEnabled()) return;
    // Only a fresh start resets the timers; calling Play while it is playing changes nothing.
    if (!playing_) emitTime_ = emitCarry_ = 0.0f;
    playing_ = true;
}

void ParticleSystem::OnEnable() {
    AnimationSystem::JoinCurrent(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    AnimationSystem::LeaveCurrent(*this);
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Reflect(Fields& f) {
    f("playOnAwake", playOnAwake);
    f("loop", loop);
    f("duration", duration, {0, 3600});
    f("rate", rate, {0, 1000});
    f("lifetime", lifetime, {0.01, 60});
    f("speed", speed, {0, 100});
    f("spread", spread, {0, 180});
    f("size", size, {0, 10});
    f("gravity", gravity, {-100, 100});
    f("color", color);
    f("maxParticles", maxParticles, {0, 5000});
}

void ParticleSystem::Advance(float deltaTime) {
    if (!playing_ && particles_.empty()) return;
    for (Particle& p : particles_) {
        p.age += deltaTime;
        p.velocity.y -= gravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
    // Emitting comes last, so expired particles have made room under maxParticles and new ones
    // first move in the next step.
    if (playing_) Emit(deltaTime);
}

void ParticleSystem::Emit(float deltaTime) {
    emitTime_ += deltaTime;
    if (!loop && emitTime_ >= duration) {
        playing_ = false;
        return;
    }
    emitCarry_ += rate * deltaTime;
    int count = int(emitCarry_);
    // The fraction is carried over: at rate 10 and steps of 0.016 s each adds 0.16, so the seventh
    // reaches 1.12, emits one and keeps 0.12.
    emitCarry_ -= float(count);
    // What does not fit is dropped, not put off. The count turns negative if maxParticles was
    // lowered below the living number, and the loop then adds none.
    count = std::min(count, maxParticles - int(particles_.size()));
    glm::vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) particles_.push_back({origin, RandomDirection() * speed, 0.0f});
}

// Uniform over the cone around the object's up axis.
glm::vec3 ParticleSystem::RandomDirection() {
    float cosSpread = std::cos(glm::radians(spread));
    // Equal steps in height cover equal areas of a sphere, hence the even spread. `spread` is
    // measured from the axis: 90 gives a half sphere, 180 a whole one.
    float z = 1.0f - NextUnit() * (1.0f - cosSpread);
    float angle = NextUnit() * glm::two_pi<float>();
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    glm::vec3 local(r * std::cos(angle), z, r * std::sin(angle));
    return transform().rotation() * local;
}

float ParticleSystem::NextUnit() {
    // A xorshift step: the seed must not be zero, or it would stay zero for good.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return float(seed_ >> 8) / float(1u << 24);
}

}  // namespace engine
