/*
 * Wraps one SDK ad object per slot and turns its events into the state the waterfall waits on.
 * Each request destroys the previous object, creates a new one for the identifier, subscribes its
 * handlers and only then loads, so no answer is missed. Success and failure both mark the request
 * as answered. Closing an interstitial or earning a reward goes back to AdManager::instance to
 * load the next ad. Handlers that change state capture the slot's address, so a slot must not move
 * in memory while its SDK object lives.
 */
#include "ads/ad_slots.h"

#include <charconv>
#include <utility>

#include "ads/ad_manager.h"
#include "engine/core/log.h"

namespace Vendrelis {
namespace {
bool Diagnostics() { return AdManager::instance && AdManager::instance->IS_DEBUG_ALLOWED; }

void Diagnose(const std::string& line) {
    if (Diagnostics()) engine::Log::Info(line);
}

Sdk::MobileAds* TheSdk() { return AdManager::instance ? AdManager::instance->sdk() : nullptr; }

// Error texts come from the SDK, which may be fed from outside.
void DiagnoseLoadFailure(const std::string& event, const Sdk::LoadAdError& error) {
    Diagnose(event + " event received with message: " + engine::Log::Printable(error.ToString()));
    Diagnose("Load error string: " + engine::Log::Printable(error.message));
    Diagnose("Response info: " + engine::Log::Printable(error.responseInfo));
}

Sdk::AdPosition Mapped(BannerAdPosition position) {
    switch (position) {
        case BannerAdPosition::TOP_LEFT:
            return Sdk::AdPosition::TopLeft;
        case BannerAdPosition::TOP_CENTER:
            return Sdk::AdPosition::Top;
        case BannerAdPosition::TOP_RIGHT:
            return Sdk::AdPosition::TopRight;
        case BannerAdPosition::BOTTOM_LEFT:
            return Sdk::AdPosition::BottomLeft;
        case BannerAdPosition::BOTTOM_CENTER:
            return Sdk::AdPosition::Bottom;
        case BannerAdPosition::BOTTOM_RIGHT:
            return Sdk::AdPosition::BottomRight;
    }
    return Sdk::AdPosition::Top;
}

// Shortest form, as the reward's amount is written: 1, 2.5.
std::string FormatAmount(double amount) {
    // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so
    // 32 suffice. to_chars writes no terminator, hence the string is built from the range.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, amount).ptr;
    return std::string(text, end);
}

template <class SdkObject>
void DestroySdkObject(std::shared_ptr<SdkObject>& object) {
    // Dropping the pointer may not end the object, since ownership is shared; Destroy stops its
    // events, which would otherwise reach handlers holding a dead slot.
    if (object) object->Destroy();
    object.reset();
}
}  // namespace

Sdk::AdRequest BuildAdRequest() {
    Sdk::AdRequest request;
    // Read for each request, so a changed answer applies from the next load on; ads already loaded
    // keep the extras they were asked with.
    if (!AdManager::IsGDPRConsentGiven()) request.AddExtra("npa", "1").AddExtra("rdp", "1");
    return request;
}

// ---------------------------------------------------------------- banner

BannerObject::~BannerObject() { DestroySdkObject(bannerView); }

void BannerObject::SetAdvertisementIDTo(std::string id, BannerAdType type) {
    // Must run before RequestBanner, which reads both fields. MEDIUM_RECTANGLE gives 300x250;
    // BANNER and BANNER_1 both give 320x50.
    advertisementID = std::move(id);
    selectedAdSize = type == BannerAdType::MEDIUM_RECTANGLE ? Sdk::kMediumRectangle : Sdk::kBanner;
}

void BannerObject::RequestBanner() {
    DestroySdkObject(bannerView);
    Sdk::MobileAds* sdk = TheSdk();
    if (!sdk) return;
    bannerView = sdk->CreateBannerView(advertisementID, selectedAdSize, Sdk::AdPosition::Top);
    bannerView->OnAdLoaded.Subscribe([this] {
        _isBannerLoadingDone = true;
        isBannerLoaded = true;
        Diagnose("HandleAdLoaded event received");
    });
    bannerView->OnAdFailedToLoad.Subscribe([this](const Sdk::LoadAdError& error) {
        // Marks the request answered but leaves isBannerLoaded false, so the waterfall stops
        // waiting at once and moves on.
        _isBannerLoadingDone = true;
        DiagnoseLoadFailure("HandleFailedToReceiveAd", error);
    });
    bannerView->OnAdClosed.Subscribe([this] {
        isBannerLoaded = false;
        isBannerShown = false;
        Diagnose("HandleAdClosed event received");
    });
    isBannerLoaded = false;
    isBannerShown = false;
    bannerView->LoadAd(BuildAdRequest());
    // Called on the view, because the slot's own Hide returns early while nothing is shown.
    bannerView->Hide();  // never visible before Show
}

void BannerObject::Show(BannerAdPosition position) {
    if (!IsLoaded()) return;
    selectedBannerAdPosition = Mapped(position);
    // The view was created at the top, so it is moved before it becomes visible.
    bannerView->SetPosition(selectedBannerAdPosition);
    bannerView->Show();
    isBannerShown = true;
}

void BannerObject::Hide() {
    if (!IsShowing()) return;
    bannerView->Hide();
    isBannerShown = false;
}

// ---------------------------------------------------------------- interstitial

InterstitialObject::~InterstitialObject() { DestroySdkObject(interstitial); }

void InterstitialObject::RequestInterstitial() {
    DestroySdkObject(interstitial);
    Sdk::MobileAds* sdk = TheSdk();
    if (!sdk) return;
    interstitial = sdk->CreateInterstitialAd(advertisementID);
    interstitial->OnAdLoaded.Subscribe([this] {
        _isInterstitialLoadingDone = true;
        Diagnose("HandleAdLoaded event received");
    });
    interstitial->OnAdFailedToLoad.Subscribe([this](const Sdk::LoadAdError& error) {
        _isInterstitialLoadingDone = true;
        DiagnoseLoadFailure("HandleFailedToReceiveAd", error);
    });
    // The closed slot has already left the ready list, so this load finds its replacement. Nothing
    // of the slot is captured.
    interstitial->OnAdClosed.Subscribe([] {
        Diagnose("HandleAdClosed event received");
        if (AdManager::instance) AdManager::instance->LoadInterstitial();
    });
    interstitial->LoadAd(BuildAdRequest());
}

void InterstitialObject::Show() {
    if (IsLoaded()) interstitial->Show();
}

// ---------------------------------------------------------------- rewarded video

RewardedVideoObject::~RewardedVideoObject() { DestroySdkObject(rewardBasedVideo); }

void RewardedVideoObject::RequestRewardBasedVideo() {
    DestroySdkObject(rewardBasedVideo);
    Sdk::MobileAds* sdk = TheSdk();
    if (!sdk) return;
    rewardBasedVideo = sdk->CreateRewardedAd(advertisementID);
    rewardBasedVideo->OnAdLoaded.Subscribe([this] {
        _isRewardedLoadingDone = true;
        Diagnose("HandleRewardedAdLoaded event received");
    });
    rewardBasedVideo->OnAdFailedToLoad.Subscribe([this](const Sdk::LoadAdError& error) {
        _isRewardedLoadingDone = true;
        DiagnoseLoadFailure("HandleRewardedAdFailedToLoad", error);
    });
    rewardBasedVideo->OnAdFailedToShow.Subscribe([](const Sdk::AdError& error) {
        Diagnose("HandleRewardedAdFailedToShow event received with message: " +
                 engine::Log::Printable(error.ToString()));
    });
    rewardBasedVideo->OnUserEarnedReward.Subscribe([this](const Sdk::Reward& reward) {
        // Type and amount are only logged; the action is told nothing about them. A second reward
        // event finds the action empty and runs nothing.
        Diagnose("HandleRewardedAdRewarded event received for " + engine::Log::Printable(FormatAmount(reward.amount)) +
                 " " + engine::Log::Printable(reward.type));
        if (AdManager::instance) AdManager::instance->LoadRewardedVideo();
        // Cleared before the call, which may show the next video.
        if (auto action = std::exchange(receivedAction, nullptr)) action();
    });
    rewardBasedVideo->LoadAd(BuildAdRequest());
}

void RewardedVideoObject::Show(std::function<void()> callback) {
    // On a slot that is not loaded the callback is dropped. Otherwise it is stored before Show, so
    // that it is there when the reward event comes.
    if (!IsLoaded()) return;
    receivedAction = std::move(callback);
    rewardBasedVideo->Show();
}

}  // namespace Vendrelis
