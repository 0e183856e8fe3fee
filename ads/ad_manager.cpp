/*
 * Runs the life of the ads: creates the SDK, waits for network and consent, initialises once, then
 * keeps a list of ready slots per format and shows from it. Update drives this by draining SDK
 * events each frame; completed initialisation starts five loaders, which are coroutines sharing
 * Waterfall. What they load lands in the lists that the availability checks and Show calls read. A
 * banner stays in its list while shown, whereas a full-screen ad moves out and is retired when the
 * next one replaces it.
 */
#include "ads/ad_manager.h"

#include <algorithm>
#include <utility>

#include "ads/main_thread_events.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"

namespace Vendrelis {
namespace {
double UnscaledNow() { return engine::Engine::current().unscaledTime(); }

template <class List>
bool AnyLoaded(const List& list) {
    return std::any_of(list.begin(), list.end(), [](auto& slot) { return slot->IsLoaded(); });
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

void AdManager::Awake() {
    // A second kit returns before it creates an SDK, and the instance checks in Start, Update and
    // OnDestroy keep it from touching the first kit's state.
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::Engine::current().DontDestroyOnLoad(gameObject());
    arrayOfBannerID = Android_arrayOfBannerID;
    arrayOfBannerID_1 = Android_arrayOfBannerID_1;
    arrayOfMediumBannerID = Android_arrayOfMediumBannerID;
    arrayOfInterstitialID = Android_arrayOfInterstitialID;
    arrayOfRewardedVideoID = Android_arrayOfRewardedVideoID;
    sdk_ = Sdk::MakeMobileAds();
}

void AdManager::Start() {
    if (instance != this) return;
    engine::Application::sleepTimeout = engine::SleepTimeout::NeverSleep;
    engine::Application::targetFrameRate = engine::Application::displayRefreshRate;
}

void AdManager::Update() {
    if (instance != this) return;
    // Retired slots are freed here, before Drain, when no event handler of theirs is running.
    // Freed at the moment of replacement, a slot could be destroyed inside its own reward handler,
    // whose callback may show the next video.
    retiredInterstitials_.clear();
    retiredRewarded_.clear();
    MainThreadEvents::Drain();
    // The flag makes the automatic start a single attempt, taken in the first frame that has
    // network and no open privacy question. With isAutoInitialize off, something else must call
    // Initialize.
    if (!InitializationCalled && IsInternetAvailable() && isAutoInitialize && !awaitingConsent_) {
        InitializationCalled = true;
        Initialize();
    }
}

void AdManager::OnDestroy() {
    if (instance != this) return;
    // Cleared first, so that code reached during the teardown finds no kit. Queued events go next,
    // since their handlers point into the slots destroyed below.
    instance = nullptr;
    MainThreadEvents::Clear();
    // The slots' SDK objects go before the SDK itself.
    arrayOfBanners.clear();
    arrayOfBanners_1.clear();
    arrayOfMediumBanner.clear();
    arrayOfInititials.clear();
    arrayOfRewardedVideo.clear();
    shownInterstitial_.reset();
    shownRewarded_.reset();
    retiredInterstitials_.clear();
    retiredRewarded_.clear();
    sdk_.reset();
}

void AdManager::Diagnose(const std::string& line) const {
    if (IS_DEBUG_ALLOWED) engine::Log::Info(line);
}

// ---------------------------------------------------------------- initialisation

void AdManager::Initialize() {
    // Does nothing when initialisation is done, in flight or held back by the privacy question, so
    // a repeated call cannot start the SDK twice.
    if (isAdInit || initializing_ || awaitingConsent_ || !sdk_) return;
    initializing_ = true;
    Sdk::RequestConfiguration configuration;
    if (isDirectedForChildren) configuration.tagForChildDirectedTreatment = true;
    configuration.sameAppKeyEnabled = true;
    sdk_->SetRequestConfiguration(configuration);
    sdk_->Initialize([this](const Sdk::InitializationStatus& status) { OnInitializationComplete(status); });
}

void AdManager::OnInitializationComplete(const Sdk::InitializationStatus& status) {
    // Set before the loaders start, because Waterfall asks Serving() and would skip every format
    // while this is false. An adapter that is not ready is only logged; loading goes ahead
    // regardless.
    isAdInit = true;
    initializing_ = false;
    for (const Sdk::AdapterStatus& adapter : status) {
        std::string name = engine::Log::Printable(adapter.name);
        Diagnose(adapter.ready ? "Adapter: " + name + " is initialized." : "Adapter: " + name + " not ready.");
    }
    LoadSmallBanner();
    LoadSmallBanner_1();
    LoadMediumBanner();
    LoadInterstitial();
    LoadRewardedVideo();
    Diagnose("Advertising SDK initialized.");
}

bool AdManager::IsInternetAvailable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void AdManager::SetGDPRConsent(bool _val) {
    engine::PlayerPrefs::SetInt("GDPR", _val ? 1 : 0);
    if (instance) instance->awaitingConsent_ = false;
}
// A missing entry reads as 1 and so counts as consent; AwaitConsent is what holds initialisation
// back until the player has answered.
bool AdManager::IsGDPRConsentGiven() { return engine::PlayerPrefs::GetInt("GDPR", 1) == 1; }

void AdManager::CallAfterDelay(std::function<void()> callback, float delayTime) {
    StartCoroutine(Delayed(std::move(callback), delayTime));
}

engine::Routine AdManager::Delayed(std::function<void()> callback, float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    if (callback) callback();
}

// ---------------------------------------------------------------- loading

void AdManager::LoadSmallBanner() {
    // One run per format at a time: a call made while the format's waterfall is still walking is
    // dropped, not queued. The five flags are separate, so a slow banner does not hold up an
    // interstitial.
    if (!isBannerCoroutineRunning) StartCoroutine(_LoadSmallBanner());
}
void AdManager::LoadSmallBanner_1() {
    if (!isBanner_1CoroutineRunning) StartCoroutine(_LoadSmallBanner_1());
}
void AdManager::LoadMediumBanner() {
    if (!isBannerMediumCoroutineRunning) StartCoroutine(_LoadMediumBanner());
}
void AdManager::LoadInterstitial() {
    if (!isInterstitialCoroutineRunning) StartCoroutine(_LoadInterstitial());
}
void AdManager::LoadRewardedVideo() {
    if (!isRewardedCoroutineRunning) StartCoroutine(_LoadRewardedVideo());
}

namespace {
// Wrapped in std::function so that Waterfall can deduce its Slot type from the argument; the bare
// lambdas of the full-screen formats do not allow that, hence their explicit template argument.
auto BannerRequest(BannerAdType type) {
    return std::function([type](const std::string& id) {
        auto slot = std::make_unique<BannerObject>();
        slot->SetAdvertisementIDTo(id, type);
        slot->RequestBanner();
        return slot;
    });
}
}  // namespace

engine::Routine AdManager::_LoadSmallBanner() {
    return Waterfall("Banner", arrayOfBannerID, arrayOfBanners, isBannerCoroutineRunning,
                     BannerRequest(BannerAdType::BANNER));
}
engine::Routine AdManager::_LoadSmallBanner_1() {
    return Waterfall("Banner_1", arrayOfBannerID_1, arrayOfBanners_1, isBanner_1CoroutineRunning,
                     BannerRequest(BannerAdType::BANNER_1));
}
engine::Routine AdManager::_LoadMediumBanner() {
    return Waterfall("Medium banner", arrayOfMediumBannerID, arrayOfMediumBanner, isBannerMediumCoroutineRunning,
                     BannerRequest(BannerAdType::MEDIUM_RECTANGLE));
}
engine::Routine AdManager::_LoadInterstitial() {
    return Waterfall<InterstitialObject>("Interstitial", arrayOfInterstitialID, arrayOfInititials,
                                         isInterstitialCoroutineRunning, [](const std::string& id) {
                                             auto slot = std::make_unique<InterstitialObject>();
                                             slot->advertisementID = id;
                                             slot->RequestInterstitial();
                                             return slot;
                                         });
}
engine::Routine AdManager::_LoadRewardedVideo() {
    return Waterfall<RewardedVideoObject>("Rewarded video", arrayOfRewardedVideoID, arrayOfRewardedVideo,
                                          isRewardedCoroutineRunning, [](const std::string& id) {
                                              auto slot = std::make_unique<RewardedVideoObject>();
                                              slot->advertisementID = id;
                                              slot->RequestRewardBasedVideo();
                                              return slot;
                                          });
}

// One run adds at most one ad: identifiers are asked in order, from the first
// position whose ready slot is not loaded (or from the start when none is
// ready), until one loads. Offline or before initialisation it asks nothing:
// every later start comes from a call that checks both again.
template <class Slot>
engine::Routine AdManager::Waterfall(std::string format, const std::vector<std::string>& ids,
                                     std::vector<std::unique_ptr<Slot>>& ready, bool& running,
                                     std::function<std::unique_ptr<Slot>(const std::string&)> request) {
    // The coroutine's frame holds format and request by value, while ids, ready and running refer
    // to the kit's members. Every way out has to clear running, or the format would never load
    // again.
    running = true;
    if (!Serving()) {
        Diagnose(format + " loading skipped: the ads are not initialized or the network is unreachable.");
        running = false;
        co_return;
    }
    // Fixed before the first wait, so the walk keeps to one list even if ready changes meanwhile.
    // With three ids and nothing ready, a failure at 0 and a load at 1 leave id 2 unasked. With
    // one loaded slot ready, position 0 is skipped and nothing is requested.
    bool hadReady = !ready.empty();
    for (size_t p = 0; hadReady ? p < ready.size() : p < ids.size(); ++p) {
        // A ready slot that is no longer loaded has the id at its own position asked again; ready
        // may be longer than ids, so the bound is checked before indexing.
        if (hadReady && (ready[p]->IsLoaded() || p >= ids.size())) continue;
        std::unique_ptr<Slot> slot = request(ids[p]);
        // This frame owns slot, so the reference given to Answered stays valid throughout the
        // wait. A slot that failed or timed out is destroyed at the end of the pass, and its SDK
        // object with it, so a late answer is not heard.
        co_await engine::WaitForRoutine{StartCoroutine(Answered(*slot))};
        if (slot->IsLoaded()) {
            ready.push_back(std::move(slot));
            break;
        }
    }
    running = false;
}

// Until the slot's request is answered, or the timeout passes in unscaled
// time (a paused game does not stop the clock of a request in flight).
template <class Slot>
engine::Routine AdManager::Answered(Slot& slot) {
    // A request made at 100 s gives up at 130 s. A timeout marks nothing on the slot; the
    // waterfall simply finds it not loaded.
    const double deadline = UnscaledNow() + kRequestTimeout;
    co_await engine::WaitUntil{[&slot, deadline] { return slot.loadingDone() || UnscaledNow() >= deadline; }};
    if (!slot.loadingDone())
        engine::Log::Warning("Ad request for \"" + engine::Log::Printable(slot.advertisementID) +
                             "\" got no answer within 30 s; it counts as failed");
}

// ---------------------------------------------------------------- availability

AdManager::Banners* AdManager::BannersOf(BannerAdType type) {
    return const_cast<Banners*>(std::as_const(*this).BannersOf(type));
}

const AdManager::Banners* AdManager::BannersOf(BannerAdType type) const {
    switch (type) {
        case BannerAdType::BANNER:
            return &arrayOfBanners;
        case BannerAdType::BANNER_1:
            return &arrayOfBanners_1;
        case BannerAdType::MEDIUM_RECTANGLE:
            return &arrayOfMediumBanner;
    }
    return nullptr;
}

size_t AdManager::readyCount(BannerAdType type) const {
    const Banners* list = BannersOf(type);
    return list ? list->size() : 0;
}

bool AdManager::IsBannerAvailable() const { return Serving() && AnyLoaded(arrayOfBanners); }
bool AdManager::IsBannerAvailable_1() const { return Serving() && AnyLoaded(arrayOfBanners_1); }
bool AdManager::IsMediumBannerAvailable() const { return Serving() && AnyLoaded(arrayOfMediumBanner); }
bool AdManager::isInterstitialAvailable() const { return Serving() && AnyLoaded(arrayOfInititials); }
bool AdManager::isRewardedVideoAvailable() const { return Serving() && AnyLoaded(arrayOfRewardedVideo); }

// ---------------------------------------------------------------- showing

void AdManager::LoadBanners(BannerAdType type) {
    switch (type) {
        case BannerAdType::BANNER:
            return LoadSmallBanner();
        case BannerAdType::BANNER_1:
            return LoadSmallBanner_1();
        case BannerAdType::MEDIUM_RECTANGLE:
            return LoadMediumBanner();
    }
}

void AdManager::ShowBanner(BannerAdType type, BannerAdPosition position) {
    Banners* list = BannersOf(type);
    if (!Serving() || !list) return;
    // The delayed call only loads: the banner appears when ShowBanner is next called, not by
    // itself.
    if (list->empty()) {
        CallAfterDelay([this, type] { LoadBanners(type); }, 1.0f);
        return;
    }
    // Showing banners are passed over, so with two loaded, a second call puts up the second one.
    auto it = std::find_if(list->begin(), list->end(), [](auto& b) { return !b->IsShowing() && b->IsLoaded(); });
    if (it != list->end()) (*it)->Show(position);
}

void AdManager::HideBanner(BannerAdType type) {
    Banners* list = BannersOf(type);
    // Only initialisation is checked, not the network, so a banner on screen can still be taken
    // down offline.
    if (!isAdInit || !list) return;
    for (auto& banner : *list)
        if (banner->IsShowing()) banner->Hide();
}

void AdManager::ShowInterstitial() {
    if (!Serving()) return;
    if (arrayOfInititials.empty()) {
        CallAfterDelay([this] { LoadInterstitial(); }, 1.0f);
        return;
    }
    auto it = std::find_if(arrayOfInititials.begin(), arrayOfInititials.end(), [](auto& s) { return s->IsLoaded(); });
    if (it == arrayOfInititials.end()) return;
    // The replaced slot is parked until the next Update, since this call may come from one of its
    // own event handlers.
    if (shownInterstitial_) retiredInterstitials_.push_back(std::move(shownInterstitial_));
    // The move leaves a null pointer in the list, so the erase must follow before anything else
    // walks it; AnyLoaded dereferences the entries.
    shownInterstitial_ = std::move(*it);
    arrayOfInititials.erase(it);
    shownInterstitial_->Show();
}

void AdManager::ShowRewardBasedVideo(std::function<void()> rc) {
    // Each early return here drops rc without running it, so a caller that must react checks
    // isRewardedVideoAvailable first, as RewardedOffer does.
    if (!Serving()) return;
    if (arrayOfRewardedVideo.empty()) {
        CallAfterDelay([this] { LoadRewardedVideo(); }, 1.0f);
        return;
    }
    auto it =
        std::find_if(arrayOfRewardedVideo.begin(), arrayOfRewardedVideo.end(), [](auto& s) { return s->IsLoaded(); });
    if (it == arrayOfRewardedVideo.end()) return;
    if (shownRewarded_) retiredRewarded_.push_back(std::move(shownRewarded_));
    shownRewarded_ = std::move(*it);
    arrayOfRewardedVideo.erase(it);
    shownRewarded_->Show(std::move(rc));
}

}  // namespace Vendrelis
