#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/ad_sdk.h"
#include "ads/ad_types.h"

namespace Vendrelis {

// One SDK advertisement each, with the flags the kit's routines poll. A slot
// destroys its SDK object when it requests again and when it goes, so no
// event of an old request reaches it.

class BannerObject {
public:
    BannerObject() = default;
    BannerObject(const BannerObject&) = delete;
    BannerObject& operator=(const BannerObject&) = delete;
    ~BannerObject();

    std::string advertisementID;
    std::shared_ptr<Sdk::BannerView> bannerView;
    bool isBannerLoaded = false;
    bool isBannerShown = false;
    bool _isBannerLoadingDone = false;
    Sdk::AdSize selectedAdSize = Sdk::kBanner;
    Sdk::AdPosition selectedBannerAdPosition = Sdk::AdPosition::Top;

    void SetAdvertisementIDTo(std::string id, BannerAdType type);
    void RequestBanner();
    bool IsLoaded() const { return bannerView && isBannerLoaded; }
    bool IsShowing() const { return bannerView && isBannerShown; }
    void Show(BannerAdPosition position);
    void Hide();
    bool loadingDone() const { return _isBannerLoadingDone; }
};

class InterstitialObject {
public:
    InterstitialObject() = default;
    InterstitialObject(const InterstitialObject&) = delete;
    InterstitialObject& operator=(const InterstitialObject&) = delete;
    ~InterstitialObject();

    std::string advertisementID;
    std::shared_ptr<Sdk::InterstitialAd> interstitial;
    bool _isInterstitialLoadingDone = false;

    void RequestInterstitial();
    bool IsLoaded() const { return interstitial && interstitial->IsLoaded(); }
    void Show();
    bool loadingDone() const { return _isInterstitialLoadingDone; }
};

class RewardedVideoObject {
public:
    RewardedVideoObject() = default;
    RewardedVideoObject(const RewardedVideoObject&) = delete;
    RewardedVideoObject& operator=(const RewardedVideoObject&) = delete;
    ~RewardedVideoObject();

    std::string advertisementID;
    std::shared_ptr<Sdk::RewardedAd> rewardBasedVideo;
    std::function<void()> receivedAction;
    bool _isRewardedLoadingDone = false;

    void RequestRewardBasedVideo();
    bool IsLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }
    void Show(std::function<void()> callback);
    bool loadingDone() const { return _isRewardedLoadingDone; }
};

// Without consent to personalised ads, a request asks for none ("npa") and
// restricted data processing ("rdp").
Sdk::AdRequest BuildAdRequest();

}  // namespace Vendrelis
