/*
 * Runs two timed loading bars that follow the same course: OnEnable resets the clock and asks for
 * an interstitial, Update moves the bar, and TimeUp acts once. loadingManager counts up and then
 * swaps panels or opens a scene; FakeLoadingScript counts down and then hides itself or opens the
 * scene named in its static sceneNameToLoad. Each raises a flag in TimeUp that stops Update until
 * the next enabling.
 */
#include "frontend/loading_manager.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frontend/ad_requests.h"
#include "game/flow_helpers.h"

namespace {
void SetBar(engine::Slider* bar, float value) {
    if (bar) bar->SetValue(value);
}
}  // namespace

void loadingManager::OnEnable() {
    CurrentTime = 0.0f;
    isLoading = false;
    frontend::RequestInterstitial();
}

void loadingManager::Update() {
    if (isLoading) return;
    // This frame's time is added after the bar is set: it lags a frame and never shows full.
    SetBar(loadingSlider, LoadingTime > 0.0f ? CurrentTime / LoadingTime : 1.0f);
    CurrentTime += engine::Time::deltaTime();
    // With LoadingTime 3 and frames of 0.5 s, the sixth frame sets the bar to 2.5 / 3 and then
    // brings CurrentTime to 3, which ends the run.
    if (CurrentTime >= LoadingTime) TimeUp();
}

void loadingManager::TimeUp() {
    // Set before the load starts: Update may run again while the scene loads, and must not ask for
    // it twice.
    isLoading = true;
    if (IsNextPanel) {
        flow::SetShown(NextPanal, true);
        flow::SetShown(PreviousPanal, false);
        gameObject().SetActive(false);
    } else {
        // A NextScen value without a name in EnumEntries falls back to the main menu.
        engine::SceneManager::LoadSceneAsync(engine::EnumName(NextScen).value_or("MainMenu"));
    }
}

// Takes the bar's value as a fraction: 0.456 shows as "46%".
void loadingManager::TextUpdate(float value) {
    if (!percentageText) return;
    // Halves go to the even neighbour, as the default rounding mode does.
    percentageText->text = std::to_string(long(std::nearbyint(double(value) * 100.0))) + "%";
}

void loadingManager::Reflect(engine::Fields& f) {
    f("LoadingTime", LoadingTime, {0, 600});
    f("CurrentTime", CurrentTime);
    f("loadingSlider", loadingSlider);
    f("NextScen", NextScen);
    f("IsNextPanel", IsNextPanel);
    f("NextPanal", NextPanal);
    f("PreviousPanal", PreviousPanal);
    f("percentageText", percentageText);
}

void FakeLoadingScript::OnEnable() {
    remainingTime = maxLoadingTime;
    PickBackground();
    stop = false;
    frontend::RequestInterstitial();
}

void FakeLoadingScript::PickBackground() {
    if (arrayOfBg.empty()) {
        engine::Log::Error("FakeLoadingScript on \"" + gameObject().path() +
                           "\": no background pictures have been assigned in the inspector !");
        return;
    }
    if (bgImage) bgImage->sprite = arrayOfBg[size_t(engine::Random::Range(0, int(arrayOfBg.size())))];
}

void FakeLoadingScript::Update() {
    if (stop) return;
    remainingTime -= engine::Time::deltaTime();
    // The time is taken off first, so this bar does reach full. A long last frame can give more
    // than 1, which Slider::SetValue limits to the bar's range.
    SetBar(loadingSlider, maxLoadingTime > 0.0f ? 1.0f - remainingTime / maxLoadingTime : 1.0f);
    if (remainingTime <= 0.0f) TimeUp();
}

void FakeLoadingScript::TimeUp() {
    stop = true;
    // Hiding the cover runs OnDisable, which clears sceneNameToLoad, so a name serves one showing
    // only. With a name set, the cover stays up while the scene loads.
    if (sceneNameToLoad.empty())
        gameObject().SetActive(false);
    else
        engine::SceneManager::LoadSceneAsync(sceneNameToLoad);
}

void FakeLoadingScript::OnDestroy() {
    // A cover that woke later may have taken the place; destroying the older one must not clear
    // it.
    if (instance == this) instance = nullptr;
}

void FakeLoadingScript::Reflect(engine::Fields& f) {
    f("maxLoadingTime", maxLoadingTime, {0, 600});
    f("bgImage", bgImage);
    f("arrayOfBg", arrayOfBg);
    f("loadingSlider", loadingSlider);
}
