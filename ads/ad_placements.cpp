/*
 * Lets scene panels trigger ads by being enabled, and pays out rewards. The banner and
 * interstitial components only forward to AdManager::instance and do nothing when no kit exists.
 * RewardedOffer either leaves the reward to the video's callback or gives it at once, and
 * OfferWall keeps a shared total.
 */
#include "ads/ad_placements.h"

#include "ads/ad_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"

namespace Vendrelis {

void ShowBanner::OnEnable() {
    if (AdManager::instance) AdManager::instance->ShowBanner(bannerAdType, bannerAdPosition);
}

void ShowBanner::OnDisable() {
    // Hides every showing banner of this type, whichever panel asked for it.
    if (AdManager::instance) AdManager::instance->HideBanner(bannerAdType);
}

void ShowInterstitial::OnEnable() {
    if (AdManager::instance) AdManager::instance->ShowInterstitial();
}

void AdsCalling::OnEnable() {
    if (AdManager::instance) AdManager::instance->ShowInterstitial();
}

// ---------------------------------------------------------------- offer wall

void OfferWall::Start() {
    if (offerWallButton) offerWallButton->SetActive(false);
}

void OfferWall::Update() {
    // Refreshed each frame because counter is static and another wall may have raised it.
    ShowTotal();
    if (offerWallButton) offerWallButton->SetActive(true);
}

void OfferWall::OfferCompleted() {
    counter += 5;
    ShowTotal();
    if (offerWallButton) offerWallButton->SetActive(false);
}

void OfferWall::ShowTotal() {
    if (totalText) totalText->text = std::to_string(counter);
}

// ---------------------------------------------------------------- rewarded offer

void RewardedOffer::Offer() {
    AdManager* kit = AdManager::instance;
    // Checked first because ShowRewardBasedVideo drops the callback when it has nothing to show.
    if (kit && kit->isRewardedVideoAvailable()) {
        // The video may end after this panel has gone.
        kit->ShowRewardBasedVideo([self = gameObject().ref(), this] {
            // The component is touched only while its game object still lives.
            if (self) onRewardEarned.Invoke();
        });
        return;
    }
    Tell(noVideoMessage);
    onRewardEarned.Invoke();
}

void RewardedOffer::Tell(const std::string& message) {
    engine::Log::Info("Rewarded offer on " + gameObject().path() + ": no video to show; the reward is given");
    if (Popup* popup = messageSystem ? messageSystem : Popup::current) popup->Tell(message);
}

}  // namespace Vendrelis
