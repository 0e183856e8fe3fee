#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_sdk.h"
#include "ads/ad_slots.h"
#include "ads/ad_types.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace Vendrelis {

// The advertising kit: the one object that talks to the ad SDK. Per format it
// walks a waterfall of slot identifiers until one loads, keeps what loaded
// ready, and shows it when a screen asks. The first kit to wake lives for
// the whole process; copies in later scenes destroy themselves.
class AdManager : public engine::Component {
    HF_COMPONENT(AdManager)
public:
    static inline AdManager* instance = nullptr;
    // A request the SDK never answers counts as failed after this long.
    static constexpr double kRequestTimeout = 30.0;

    bool isAutoInitialize = true;
    bool isDirectedForChildren = false;
    std::vector<std::string> Android_arrayOfBannerID;
    std::vector<std::string> Android_arrayOfBannerID_1;
    std::vector<std::string> Android_arrayOfMediumBannerID;
    std::vector<std::string> Android_arrayOfInterstitialID;
    std::vector<std::string> Android_arrayOfRewardedVideoID;
    bool IS_DEBUG_ALLOWED = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Initialize();
    bool IsInitialized() const { return isAdInit; }
    static bool IsInternetAvailable();
    // The player's answer to the privacy question, kept in the preferences;
    // it also lets a kit that was waiting for it go.
    static void SetGDPRConsent(bool _val);
    static bool IsGDPRConsentGiven();
    // While the privacy question is open the kit asks the network for
    // nothing: which requests it may send depends on the answer.
    void AwaitConsent() { awaitingConsent_ = true; }
    void CallAfterDelay(std::function<void()> callback, float delayTime);

    void LoadSmallBanner();
    void LoadSmallBanner_1();
    void LoadMediumBanner();
    void LoadInterstitial();
    void LoadRewardedVideo();

    bool IsBannerAvailable() const;
    bool IsBannerAvailable_1() const;
    bool IsMediumBannerAvailable() const;
    bool isInterstitialAvailable() const;
    bool isRewardedVideoAvailable() const;

    void ShowBanner(BannerAdType type, BannerAdPosition position);
    void HideBanner(BannerAdType type);
    void ShowInterstitial();
    void ShowRewardBasedVideo(std::function<void()> rc);

    Sdk::MobileAds* sdk() const { return sdk_.get(); }
    // What is ready, for tests and tools.
    size_t readyCount(BannerAdType type) const;
    size_t readyInterstitials() const { return arrayOfInititials.size(); }

    void Reflect(engine::Fields& f) override {
        f("isAutoInitialize", isAutoInitialize);
        f("isDirectedForChildren", isDirectedForChildren);
        f("Android_arrayOfBannerID", Android_arrayOfBannerID);
        f("Android_arrayOfBannerID_1", Android_arrayOfBannerID_1);
        f("Android_arrayOfMediumBannerID", Android_arrayOfMediumBannerID);
        f("Android_arrayOfInterstitialID", Android_arrayOfInterstitialID);
        f("Android_arrayOfRewardedVideoID", Android_arrayOfRewardedVideoID);
        f("IS_DEBUG_ALLOWED", IS_DEBUG_ALLOWED);
    }

    static void RegisterOperations(engine::OperationRegistrar<AdManager>& r) {
        r("Initialize", &AdManager::Initialize);
        r("ShowInterstitial", &AdManager::ShowInterstitial);
        r("SetGDPRConsent", &AdManager::SetGDPRConsentOperation);
    }

private:
    using Banners = std::vector<std::unique_ptr<BannerObject>>;

    void SetGDPRConsentOperation(bool value) { SetGDPRConsent(value); }
    void OnInitializationComplete(const Sdk::InitializationStatus& status);
    void Diagnose(const std::string& line) const;
    bool Serving() const { return isAdInit && IsInternetAvailable(); }
    Banners* BannersOf(BannerAdType type);
    const Banners* BannersOf(BannerAdType type) const;
    void LoadBanners(BannerAdType type);

    engine::Routine _LoadSmallBanner();
    engine::Routine _LoadSmallBanner_1();
    engine::Routine _LoadMediumBanner();
    engine::Routine _LoadInterstitial();
    engine::Routine _LoadRewardedVideo();
    template <class Slot>
    engine::Routine Waterfall(std::string format, const std::vector<std::string>& ids,
                              std::vector<std::unique_ptr<Slot>>& ready, bool& running,
                              std::function<std::unique_ptr<Slot>(const std::string&)> request);
    template <class Slot>
    engine::Routine Answered(Slot& slot);
    engine::Routine Delayed(std::function<void()> callback, float delayTime);

    bool isAdInit = false;
    bool InitializationCalled = false;
    bool initializing_ = false;
    bool awaitingConsent_ = false;
    std::vector<std::string> arrayOfBannerID, arrayOfBannerID_1, arrayOfMediumBannerID, arrayOfInterstitialID,
        arrayOfRewardedVideoID;
    Banners arrayOfBanners, arrayOfBanners_1, arrayOfMediumBanner;
    std::vector<std::unique_ptr<InterstitialObject>> arrayOfInititials;
    std::vector<std::unique_ptr<RewardedVideoObject>> arrayOfRewardedVideo;
    bool isBannerCoroutineRunning = false, isBanner_1CoroutineRunning = false, isBannerMediumCoroutineRunning = false,
         isInterstitialCoroutineRunning = false, isRewardedCoroutineRunning = false;

    // Shown full-screen slots leave the ready list but live on for their
    // closed and reward events; a replaced one goes at the next frame.
    std::unique_ptr<InterstitialObject> shownInterstitial_;
    std::unique_ptr<RewardedVideoObject> shownRewarded_;
    std::vector<std::unique_ptr<InterstitialObject>> retiredInterstitials_;
    std::vector<std::unique_ptr<RewardedVideoObject>> retiredRewarded_;
    std::unique_ptr<Sdk::MobileAds> sdk_;
};

}  // namespace Vendrelis
