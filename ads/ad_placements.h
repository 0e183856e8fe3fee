#pragma once
#include <string>
#include <vector>

#include "ads/ad_types.h"
#include "ads/popup.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace Vendrelis {

// Placements: a panel asks for its ad by being shown.

// A banner for exactly as long as its panel shows.
class ShowBanner : public engine::Component {
    HF_COMPONENT(ShowBanner)
public:
    BannerAdType bannerAdType = BannerAdType::BANNER;
    BannerAdPosition bannerAdPosition = BannerAdPosition::TOP_LEFT;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(engine::Fields& f) override {
        f("bannerAdType", bannerAdType);
        f("bannerAdPosition", bannerAdPosition);
    }
};

// One interstitial each time its panel opens.
class ShowInterstitial : public engine::Component {
    HF_COMPONENT(ShowInterstitial)
public:
    void OnEnable() override;
};

class AdsCalling : public engine::Component {
    HF_COMPONENT(AdsCalling)
public:
    void OnEnable() override;
};

// The offer-wall button and its running total, shared by every offer wall
// of the process.
class OfferWall : public engine::Component {
    HF_COMPONENT(OfferWall)
public:
    static inline int counter = 0;
    engine::GameObject* offerWallButton = nullptr;
    engine::Text* totalText = nullptr;

    void Start() override;
    void Update() override;
    // Adds the offer's 5 to the total and hides the button.
    void OfferCompleted();

    void Reflect(engine::Fields& f) override {
        f("offerWallButton", offerWallButton);
        f("totalText", totalText);
    }
    static void RegisterOperations(engine::OperationRegistrar<OfferWall>& r) {
        r("OfferCompleted", &OfferWall::OfferCompleted);
    }

private:
    void ShowTotal();
};

// A button's reward behind a rewarded video: `Offer` (bound to the button)
// asks the kit for a video and runs `onRewardEarned` only when the viewer has
// earned it. With no video to show, the player is told so and gets the
// reward anyway, so nobody offline is ever stuck.
class RewardedOffer : public engine::Component {
    HF_COMPONENT(RewardedOffer)
public:
    engine::UiEvent<> onRewardEarned;
    Popup* messageSystem = nullptr;  // else the scene's popup
    std::string noVideoMessage = "No video right now. The reward is yours anyway.";

    void Offer();

    void Reflect(engine::Fields& f) override {
        f("onRewardEarned", onRewardEarned.bindings);
        f("messageSystem", messageSystem);
        f("noVideoMessage", noVideoMessage);
    }
    static void RegisterOperations(engine::OperationRegistrar<RewardedOffer>& r) { r("Offer", &RewardedOffer::Offer); }

private:
    void Tell(const std::string& message);
};

}  // namespace Vendrelis
