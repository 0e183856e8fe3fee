#pragma once

// What the front end's screens ask of the advertising kit and of the outreach
// links: one function each, so the kit's calls are made in this one place.
namespace frontend {

// The privacy question is on screen: the kit waits for the answer.
void AwaitPrivacyAnswer();
// Personalised ads or not; kept for later runs.
void AnswerPrivacy(bool personalised);
bool PersonalisedAds();

// A loading screen has been shown, or the menu's ads button tapped.
void RequestInterstitial();

// The store's rating page, the more-games page and the privacy policy.
void OpenRateUs();
void OpenMoreFun();
void OpenPrivacyPolicy();

}  // namespace frontend
