#pragma once
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "game/scenes.h"

// The privacy gate of the first screen: until the terms are accepted (or
// skipped for this run) the loading part stays hidden, so nothing loads and
// the ad kit asks for nothing. The answer decides whether ads are
// personalised. The menu reuses the gate, without asking at start, so the
// player can change the answer later.
class Splash : public engine::Component {
    HF_COMPONENT(Splash)
public:
    static constexpr const char* kPrivacyKey = "privacy";

    engine::GameObject* privacy = nullptr;  // the privacy panel
    engine::GameObject* loading = nullptr;  // the loading part, started by being shown
    bool askAtStart = true;                 // false: the panel opens only when a button shows it
    engine::Text* choiceText = nullptr;     // optional: says whether ads are personalised

    void Start() override;
    // Remembered: the panel never shows again. Ads may be personalised.
    void Accept();
    // In for this run only: the panel returns at the next start. Ads are
    // not personalised, and that is remembered.
    void Cut();
    void Privacy();

    void Reflect(engine::Fields& f) override {
        f("privacy", privacy);
        f("loading", loading);
        f("askAtStart", askAtStart);
        f("choiceText", choiceText);
    }
    static void RegisterOperations(engine::OperationRegistrar<Splash>& r) {
        r("Accept", &Splash::Accept);
        r("Cut", &Splash::Cut);
        r("Privacy", &Splash::Privacy);
    }

private:
    void Answer(bool personalised);
    void ShowChoice();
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
