#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"

// The advertising SDK as the kit sees it: exactly the calls and events the
// kit relies on. The local ad network serves it on desktop and in tests; a
// phone build puts the vendor's SDK behind it (phone_sdk.cpp).
namespace Vendrelis::Sdk {

struct RequestConfiguration {
    std::optional<bool> tagForChildDirectedTreatment;
    bool sameAppKeyEnabled = false;
};

struct AdapterStatus {
    std::string name;
    bool ready = false;
};
using InitializationStatus = std::vector<AdapterStatus>;

struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;
    AdRequest& AddExtra(std::string key, std::string value) {
        extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
};

struct AdSize {
    int width = 0, height = 0;
    bool operator==(const AdSize&) const = default;
};
inline constexpr AdSize kBanner{320, 50};
inline constexpr AdSize kMediumRectangle{300, 250};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdError {
    std::string message;
    std::string ToString() const { return "AdError: " + message; }
};
struct LoadAdError {
    std::string message;
    std::string responseInfo;
    std::string ToString() const { return "LoadAdError: " + message; }
};
struct Reward {
    std::string type;
    double amount = 0.0;
};

// Events are raised on the main thread only: an implementation hands them to
// MainThreadEvents, which the kit drains once a frame. A destroyed object
// raises nothing more.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetPosition(AdPosition position) = 0;
    virtual void Destroy() = 0;

    engine::Event<> OnAdLoaded;
    engine::Event<const LoadAdError&> OnAdFailedToLoad;
    engine::Event<> OnAdClosed;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    engine::Event<> OnAdLoaded;
    engine::Event<const LoadAdError&> OnAdFailedToLoad;
    engine::Event<> OnAdClosed;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    engine::Event<> OnAdLoaded;
    engine::Event<const LoadAdError&> OnAdFailedToLoad;
    engine::Event<const AdError&> OnAdFailedToShow;
    engine::Event<const Reward&> OnUserEarnedReward;
};

// The SDK's entry point.
class MobileAds {
public:
    virtual ~MobileAds() = default;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    // `complete` runs once, on the main thread.
    virtual void Initialize(std::function<void(const InitializationStatus&)> complete) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

// The SDK the kit uses: the phone's where a build has one, else the local network.
std::unique_ptr<MobileAds> MakeMobileAds();
// Tests and tools choose another; an empty function restores the default.
void SetMobileAdsFactory(std::function<std::unique_ptr<MobileAds>()> factory);

}  // namespace Vendrelis::Sdk
