#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

// Atmosphere pieces that change the scenery rather than a sound.

// The gate loses both wings whenever this is switched on.
class gateoff : public engine::Component {
    HF_COMPONENT(gateoff)
public:
    engine::GameObject* LeftSide = nullptr;
    engine::GameObject* RightSide = nullptr;

    void OnEnable() override;
    void Reflect(engine::Fields& f) override {
        f("LeftSide", LeftSide);
        f("RightSide", RightSide);
    }
};

// Stops the car where it is on its path and swaps its tyres. Any collider
// entering sets it off, the car or not.
class stoper : public engine::Component {
    HF_COMPONENT(stoper)
public:
    std::vector<engine::GameObject*> Tyres;
    engine::GameObject* NewTyre = nullptr;
    engine::GameObject* Car = nullptr;
    engine::GameObject* CarBreak = nullptr;
    engine::GameObject* wolfsound = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Fields& f) override {
        f("Tyres", Tyres);
        f("NewTyre", NewTyre);
        f("Car", Car);
        f("CarBreak", CarBreak);
        f("wolfsound", wolfsound);
    }
};

// Once the dog's body is in the cage, the cage can be aimed at again.
class cagedetection : public engine::Component {
    HF_COMPONENT(cagedetection)
public:
    engine::GameObject* CageCollider = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Fields& f) override { f("CageCollider", CageCollider); }
};

// Blood shows 3 seconds into the scene, with no help from the player.
class BloodParticleStrats : public engine::Component {
    HF_COMPONENT(BloodParticleStrats)
public:
    engine::GameObject* BloodParticless = nullptr;

    void Start() override { Invoke("BloodParticelStart", 3.0f); }
    void Reflect(engine::Fields& f) override { f("BloodParticless", BloodParticless); }
    static void RegisterOperations(engine::OperationRegistrar<BloodParticleStrats>& r) {
        r("BloodParticelStart", &BloodParticleStrats::BloodParticelStart);
    }

private:
    void BloodParticelStart();
};
