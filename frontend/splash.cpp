#include "frontend/splash.h"

#include "engine/core/engine.h"
#include "engine/core/preferences.h"
#include "frontend/ad_requests.h"
#include "frontend/front_scene.h"

using frontend::SetShown;

void Splash::Start() {
    if (engine::PlayerPrefs::GetInt(kPrivacyKey) == 1) {
        ShowLoading();
    } else {
        SetShown(privacy, true);
        SetShown(loading, false);
    }
}

void Splash::Accept() {
    engine::PlayerPrefs::SetInt(kPrivacyKey, 1);
    ShowLoading();
}

void Splash::Cut() { ShowLoading(); }

void Splash::Privacy() { frontend::OpenPrivacyPolicy(); }

void Splash::ShowLoading() {
    SetShown(privacy, false);
    SetShown(loading, true);
}

void SplashScreen::Start() {
    frontend::StartFrontScene();
    StartCoroutine(OpenNextScene());
}

engine::Routine SplashScreen::OpenNextScene() {
    co_await engine::WaitForSeconds{WaitTime};
    engine::SceneManager::LoadScene(SceneName(NextScene));
}
