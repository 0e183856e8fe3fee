#pragma once
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

// Small atmosphere volumes: a sound starts or stops as the player walks in,
// or when the object carrying the component is switched on.

// Breathing in a corner, silenced 5 seconds after each entry.
class breathing : public engine::Component {
    HF_COMPONENT(breathing)
public:
    engine::GameObject* BreathingSound = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;

    void Reflect(engine::Fields& f) override { f("BreathingSound", BreathingSound); }
    static void RegisterOperations(engine::OperationRegistrar<breathing>& r) { r("BreathOff", &breathing::BreathOff); }

private:
    void BreathOff();
};

// Walking up to the swing stops its creak.
class swingsoundOff : public engine::Component {
    HF_COMPONENT(swingsoundOff)
public:
    engine::GameObject* SwingSound = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Fields& f) override { f("SwingSound", SwingSound); }
};

// Insects start and keep on once the player comes near.
class SpiderSound : public engine::Component {
    HF_COMPONENT(SpiderSound)
public:
    engine::GameObject* InsectSound = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Fields& f) override { f("InsectSound", InsectSound); }
};

// The wolf takes over from the radio whenever this is switched on.
class WolfSound : public engine::Component {
    HF_COMPONENT(WolfSound)
public:
    engine::GameObject* WolfSound_ = nullptr;
    engine::GameObject* RadioSound = nullptr;

    void OnEnable() override;
    void Reflect(engine::Fields& f) override {
        f("WolfSound_", WolfSound_);
        f("RadioSound", RadioSound);
    }
};
