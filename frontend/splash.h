#pragma once
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "game/scenes.h"

// The privacy gate of the first screen: until the terms are accepted (or
// skipped for this run) the loading part stays hidden, so nothing loads.
class Splash : public engine::Component {
    HF_COMPONENT(Splash)
public:
    static constexpr const char* kPrivacyKey = "privacy";

    engine::GameObject* privacy = nullptr;  // the privacy panel
    engine::GameObject* loading = nullptr;  // the loading part, started by being shown

    void Start() override;
    // Remembered: the panel never shows again.
    void Accept();
    // In for this run only: the panel returns at the next start.
    void Cut();
    void Privacy();

    void Reflect(engine::Fields& f) override {
        f("privacy", privacy);
        f("loading", loading);
    }
    static void RegisterOperations(engine::OperationRegistrar<Splash>& r) {
        r("Accept", &Splash::Accept);
        r("Cut", &Splash::Cut);
        r("Privacy", &Splash::Privacy);
    }

private:
    void ShowLoading();
};

// A plain timed splash: reads the progress, waits, opens its next scene.
class SplashScreen : public engine::Component {
    HF_COMPONENT(SplashScreen)
public:
    Scenes NextScene = Scenes::MainMenu;
    float WaitTime = 3.0f;

    void Start() override;
    void Reflect(engine::Fields& f) override {
        f("NextScene", NextScene);
        f("WaitTime", WaitTime, {0, 600});
    }

private:
    engine::Routine OpenNextScene();
};
