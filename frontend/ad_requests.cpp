/*
 * Passes the front end's requests on to the advertising kit and the outreach links, keeping no
 * state of its own.
 */
#include "frontend/ad_requests.h"

#include "ads/ad_manager.h"
#include "ads/outreach.h"

namespace frontend {

// Does nothing while the kit has no instance; the two consent calls below are static and need
// none.
void AwaitPrivacyAnswer() {
    if (Vendrelis::AdManager::instance) Vendrelis::AdManager::instance->AwaitConsent();
}

void AnswerPrivacy(bool personalised) { Vendrelis::AdManager::SetGDPRConsent(personalised); }
bool PersonalisedAds() { return Vendrelis::AdManager::IsGDPRConsentGiven(); }

void RequestInterstitial() {
    if (Vendrelis::AdManager::instance) Vendrelis::AdManager::instance->ShowInterstitial();
}

void OpenRateUs() { Vendrelis::InformationProvider::OpenRateUs(); }
void OpenMoreFun() { Vendrelis::InformationProvider::OpenMoreFun(); }
void OpenPrivacyPolicy() { Vendrelis::InformationProvider::OpenPrivacyPolicy(); }

}  // namespace frontend
