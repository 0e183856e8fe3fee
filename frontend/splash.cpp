/*
 * Runs the screens before the menu: a privacy gate and a timed splash. The gate shows either its
 * panel or its loading part, depending on the stored acceptance, and both answers go through one
 * method that passes the choice on and swaps the two.
 */
#include "frontend/splash.h"

#include "engine/core/engine.h"
#include "engine/core/preferences.h"
#include "engine/ui/text.h"
#include "frontend/ad_requests.h"
#include "frontend/front_scene.h"
#include "game/flow_helpers.h"

using flow::SetShown;

void Splash::Start() {
    ShowChoice();
    if (!askAtStart) return;
    const bool accepted = engine::PlayerPrefs::GetInt(kPrivacyKey) == 1;
    SetShown(privacy, !accepted);
    SetShown(loading, accepted);
    if (!accepted) frontend::AwaitPrivacyAnswer();
}

void Splash::Accept() {
    engine::PlayerPrefs::SetInt(kPrivacyKey, 1);
    Answer(true);
}

void Splash::Cut() { Answer(false); }

void Splash::Privacy() { frontend::OpenPrivacyPolicy(); }

void Splash::Answer(bool personalised) {
    // Comes first, so the choice is already passed on when ShowChoice reads it back and when the
    // loading part appears.
    frontend::AnswerPrivacy(personalised);
    ShowChoice();
    SetShown(privacy, false);
    SetShown(loading, true);
}

void Splash::ShowChoice() {
    if (choiceText)
        choiceText->text = frontend::PersonalisedAds() ? "Ads are personalised." : "Ads are not personalised.";
}

void SplashScreen::Start() {
    frontend::StartFrontScene();
    StartCoroutine(OpenNextScene());
}

engine::Routine SplashScreen::OpenNextScene() {
    co_await engine::WaitForSeconds{WaitTime};
    engine::SceneManager::LoadScene(SceneName(NextScene));
}
