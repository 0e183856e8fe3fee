#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

// The scenes a timed loading bar may open.
enum class all_Scen { SplashScreen = 0, MainMenu = 1, GamePlay = 2 };
constexpr auto EnumEntries(all_Scen) {
    return std::array{std::pair{all_Scen::SplashScreen, "SplashScreen"}, std::pair{all_Scen::MainMenu, "MainMenu"},
                      std::pair{all_Scen::GamePlay, "GamePlay"}};
}

// A loading bar that shows time against an authored duration, then opens a
// scene or swaps one panel for another. It starts over whenever it is shown.
class loadingManager : public engine::Component {
    HF_COMPONENT(loadingManager)
public:
    float LoadingTime = 3.0f;
    float CurrentTime = 0.0f;
    engine::Slider* loadingSlider = nullptr;
    all_Scen NextScen = all_Scen::MainMenu;
    bool IsNextPanel = false;
    engine::GameObject* NextPanal = nullptr;
    engine::GameObject* PreviousPanal = nullptr;
    engine::Text* percentageText = nullptr;

    void OnEnable() override;
    void Update() override;
    // Bound to the bar's value-changed event.
    void TextUpdate(float value);

    void Reflect(engine::Fields& f) override;
    static void RegisterOperations(engine::OperationRegistrar<loadingManager>& r) {
        r("TextUpdate", &loadingManager::TextUpdate);
    }

private:
    void TimeUp();
    bool isLoading = false;
};

// A cover over a scene change: a random background and a timed bar. Shown
// with no scene to open it plays once and hides itself; the main menu sets
// `sceneNameToLoad` and shows it to open a scene behind it.
class FakeLoadingScript : public engine::Component {
    HF_COMPONENT(FakeLoadingScript)
public:
    // The cover last woken; null once it is gone.
    static inline FakeLoadingScript* instance = nullptr;
    static inline std::string sceneNameToLoad;

    float maxLoadingTime = 3.0f;
    engine::Image* bgImage = nullptr;
    std::vector<std::string> arrayOfBg;
    engine::Slider* loadingSlider = nullptr;

    void Awake() override { instance = this; }
    void OnEnable() override;
    void Update() override;
    void OnDisable() override { sceneNameToLoad.clear(); }
    void OnDestroy() override;

    void Reflect(engine::Fields& f) override;

private:
    void PickBackground();
    void TimeUp();
    float remainingTime = 0.0f;
    bool stop = false;
};
