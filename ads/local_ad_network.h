#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_sdk.h"
#include "ads/fill_table.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_layout.h"

namespace Vendrelis {

// Our own ad network: answers requests from its fill table after the frames
// it names, fails everything while the engine's reachability says offline,
// and shows its creatives as canvas views: banners on an overlay canvas
// (over every panel, at their position and size in phone units), interstitials
// and rewarded videos as modal screens with a close button. While a full-screen
// ad shows the engine is held, so the game stands still underneath. Like a
// real network it caps how often a slot fills (the fill table's
// firstSessionDelay and minInterval), counting the player's sessions in the
// preferences; a capped request gets no fill. A full-screen ad takes no tap
// in its first second, and its close button keeps clear of the game's
// buttons it covers, so a tap meant for the game never lands on the ad.
class LocalAdNetwork : public Sdk::MobileAds {
public:
    LocalAdNetwork();  // the content folder's fill table
    explicit LocalAdNetwork(FillTable table);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    void SetRequestConfiguration(const Sdk::RequestConfiguration& configuration) override;
    void Initialize(std::function<void(const Sdk::InitializationStatus&)> complete) override;
    std::shared_ptr<Sdk::BannerView> CreateBannerView(const std::string& adUnitId, Sdk::AdSize size,
                                                      Sdk::AdPosition position) override;
    std::shared_ptr<Sdk::InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::shared_ptr<Sdk::RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    // What the kit asked for, in order: for tests and tools.
    struct Request {
        std::string adUnitId;
        Sdk::AdRequest request;
    };
    const std::vector<Request>& requests() const { return requests_; }
    // The configuration as it stood when Initialize was called.
    const std::optional<Sdk::RequestConfiguration>& configurationAtInitialize() const { return configAtInit_; }
    const FillTable& table() const { return table_; }
    bool fullScreenShowing() const;

    // Phone units of the views' canvases; a landscape phone is about this many.
    static constexpr float kScreenWidth = 640.0f, kScreenHeight = 360.0f;
    static constexpr const char* kSessionsKey = "AdNetworkSessions";
    static constexpr float kTapDelay = 1.0f;
    bool firstSession() const { return session_ == 1; }

    class Ad;  // the three formats' shared load and view handling

private:
    friend class NetworkClock;
    friend class Ad;
    void Tick(float unscaledDelta);
    engine::GameObject& ViewRoot(bool fullScreen);
    void Record(const std::string& adUnitId, const Sdk::AdRequest& request) {
        requests_.push_back({adUnitId, request});
    }
    void FullScreenOpened();
    void FullScreenClosed();
    void RefreshBanners();
    bool Capped(const std::string& adUnitId, const SlotFill& fill) const;
    void Shown(const std::string& adUnitId) { lastShown_[adUnitId] = playTime_; }
    bool IsOurs(const engine::GameObject& object) const;
    std::vector<engine::ScreenRect> GameButtons() const;

    FillTable table_;
    Sdk::RequestConfiguration config_;
    std::optional<Sdk::RequestConfiguration> configAtInit_;
    std::vector<Request> requests_;
    std::function<void(const Sdk::InitializationStatus&)> initComplete_;
    int initFramesLeft_ = -1;
    std::vector<std::weak_ptr<Ad>> ads_;
    engine::ObjectRef banners_, screens_;
    int fullScreens_ = 0;
    int session_ = 1;
    double playTime_ = 0.0;  // unscaled seconds since this session began
    std::map<std::string, double> lastShown_;
};

}  // namespace Vendrelis
