/*
 * Plays an ad network inside the engine. The clock ticks each network once a frame, the network
 * ticks its ads, and an ad counts frames down to its answer, which goes out as a queued event.
 * Showing an ad builds its view from canvas objects; full-screen views report opening and closing
 * to the network, whose count holds the engine and takes banners off screen meanwhile. Callers own
 * the ads through shared pointers and the network keeps weak ones, so either side may go first: a
 * dying network detaches the ads that outlive it.
 */
#include "ads/local_ad_network.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "ads/main_thread_events.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/modal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace Vendrelis {

// Ticks every live local network once a frame, in unscaled time, so ads keep
// loading and counting down while the game is paused or held.
class NetworkClock : public engine::System {
public:
    // Bare pointers: a network adds itself in its constructor and must take itself out in its
    // destructor.
    std::vector<LocalAdNetwork*> networks;
    void FrameStep(float) override {
        float delta = engine::Engine::current().unscaledDeltaTime();
        // Indexed rather than iterated, so a network added during a tick does not invalidate the
        // loop.
        for (size_t i = 0; i < networks.size(); ++i) networks[i]->Tick(delta);
    }
};

namespace {
struct Anchor {
    glm::vec2 min, max, pivot;
};
// Used with a zero size, this fills the whole parent.
constexpr Anchor kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}};

// Anchors run from 0 at the left and bottom to 1 at the right and top. Minimum, maximum and pivot
// are one point, so a TopRight widget has its own top right corner pinned to the parent's.
Anchor AnchorFor(Sdk::AdPosition position) {
    using enum Sdk::AdPosition;
    switch (position) {
        case Top:
            return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
        case Bottom:
            return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
        case TopLeft:
            return {{0, 1}, {0, 1}, {0, 1}};
        case TopRight:
            return {{1, 1}, {1, 1}, {1, 1}};
        case BottomLeft:
            return {{0, 0}, {0, 0}, {0, 0}};
        case BottomRight:
            return {{1, 0}, {1, 0}, {1, 0}};
        // Goes to the centred return below, which also gives a value outside the enum a place.
        case Center:
            break;
    }
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
}

engine::GameObject& Widget(engine::GameObject& parent, std::string name, Anchor anchor, glm::vec2 size,
                           glm::vec2 at = {0, 0}) {
    // The child is created in its parent's scene, so the parent must already be in one.
    engine::GameObject& o = *parent.scene()->CreateObject(std::move(name), &parent);
    o.layer = engine::Layers::UI;
    auto* rect = o.AddComponent<engine::RectTransform>();
    rect->anchorMin = anchor.min;
    rect->anchorMax = anchor.max;
    rect->pivot = anchor.pivot;
    rect->sizeDelta = size;
    rect->anchoredPosition = at;
    return o;
}

// The creative, or a plain card where the table names no picture; a tap
// opens its link through the engine's link opener.
void Creative(engine::GameObject& o, const SlotFill& fill) {
    auto* image = o.AddComponent<engine::Image>();
    image->sprite = fill.picture;
    if (fill.picture.empty()) {
        image->color = {0.15f, 0.15f, 0.18f, 1.0f};
        auto* label = o.AddComponent<engine::Text>();
        label->text = "Advertisement";
        label->fontSize = 14.0f;
    }
    // The link is copied into the listener, which runs long after this call has returned. An empty
    // link gets no button at all.
    if (!fill.link.empty())
        o.AddComponent<engine::Button>()->onClick.AddListener(
            [link = fill.link] { engine::Application::OpenURL(link); });
}

// A small widget's place at a corner or edge, 8 units in from the screen's edges.
void PlaceAt(engine::RectTransform& rect, Sdk::AdPosition place) {
    Anchor anchor = AnchorFor(place);
    rect.anchorMin = anchor.min;
    rect.anchorMax = anchor.max;
    rect.pivot = anchor.pivot;
    // The offset points inwards from the side the pivot is on: pivot (1, 1) gives (-8, -8), and
    // pivot (0.5, 1) gives (0, -8).
    rect.anchoredPosition = (glm::vec2(0.5f) - anchor.pivot) * 16.0f;
}

// Adds up the overlaps one by one, so a spot where two of the rectangles in under overlap counts
// twice.
float AreaCovered(const engine::ScreenRect& at, const std::vector<engine::ScreenRect>& under) {
    float covered = 0.0f;
    for (const engine::ScreenRect& other : under) {
        glm::vec2 overlap = glm::min(at.max, other.max) - glm::max(at.min, other.min);
        // Both sides must be positive, since rectangles apart on both axes give two negative sides
        // with a positive product. With at from (0, 0) to (36, 36) and other from (30, 20) to (90,
        // 50), the overlap is 6 by 16 and adds 96.
        if (overlap.x > 0.0f && overlap.y > 0.0f) covered += overlap.x * overlap.y;
    }
    return covered;
}

// The close button goes to the first corner (or edge) clear of the game's
// buttons under the ad, else where it covers the least of them.
void PlaceClear(engine::GameObject& close, const std::vector<engine::ScreenRect>& gameButtons) {
    using enum Sdk::AdPosition;
    const glm::vec2 screen = engine::Engine::current().GetSystem<engine::EventSystem>().screenSize;
    auto& rect = *close.GetComponent<engine::RectTransform>();
    std::optional<std::pair<float, Sdk::AdPosition>> best;
    for (Sdk::AdPosition place : {TopRight, TopLeft, BottomRight, BottomLeft, Top, Bottom}) {
        // The button is really moved and then measured where it stands. The last place tried need
        // not be the best, so the winner is applied again after the loop.
        PlaceAt(rect, place);
        auto at = engine::LayoutRect(close, screen);
        // A place that cannot be measured counts as clear and ends the search.
        const float covered = at ? AreaCovered(*at, gameButtons) : 0.0f;
        // The first round always fills best, so it holds a value after the loop. Strictly less
        // keeps the earlier place on a tie, which makes the list an order of preference.
        if (!best || covered < best->first) best = {covered, place};
        if (covered == 0.0f) break;
    }
    PlaceAt(rect, best->second);
}

// The text returned belongs to a new child of parent, so the reference dies with that view.
engine::Text& Label(engine::GameObject& parent, std::string name, Anchor anchor, glm::vec2 size, std::string text) {
    auto* label = Widget(parent, std::move(name), anchor, size).AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = 14.0f;
    return *label;
}

bool Online() { return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable; }
}  // namespace

// ---------------------------------------------------------------- one ad

class LocalAdNetwork::Ad : public std::enable_shared_from_this<Ad> {
public:
    Ad(LocalAdNetwork& network, std::string adUnitId) : network_(&network), id_(std::move(adUnitId)) {}
    virtual ~Ad() { CloseView(); }

    // The network goes first: its views go with it.
    void Detach() {
        // Both are cleared before CloseView so that it does not call back into a network that is
        // being destroyed; the network's destructor releases the engine itself. Afterwards
        // StartLoad and OpenFullScreen do nothing.
        network_ = nullptr;
        fullScreen_ = false;
        CloseView();
    }
    void Tick(float delta) {
        if (destroyed_) return;
        // The count reaches 0 on one tick and the answer comes on the next: with frames 2, the
        // ticks go 2 to 1, 1 to 0, then Answer. At -1 neither branch runs.
        if (framesLeft_ > 0)
            --framesLeft_;
        else if (framesLeft_ == 0)
            Answer();
        if (fullScreenOpen()) TakeTapsAfterDelay(delta);
        TickView(delta);
    }
    bool fullScreenOpen() const { return fullScreen_ && view_; }

protected:
    // A new load closes the view of the old ad, replaces its fill and restarts the count. The
    // request is recorded before its outcome is known, so requests() holds failed ones too.
    void StartLoad(const Sdk::AdRequest& request) {
        if (destroyed_ || !network_) return;
        network_->Record(id_, request);
        CloseView();
        fill_ = network_->table_.For(id_);
        loaded_ = false;
        framesLeft_ = fill_.frames;
    }
    void MarkDestroyed() {
        // loaded_ is left as it was, which is why IsLoaded and Refresh test destroyed_ as well.
        // Destroy followed by the destructor runs this twice; the second pass finds no view to
        // close.
        destroyed_ = true;
        framesLeft_ = -1;
        CloseView();
    }

    // Events reach the game through the main-thread queue, and none arrive
    // once the ad is destroyed.
    void Post(std::function<void(Ad&)> raise) {
        // The queued call holds a weak pointer, so it does not keep a dropped ad alive. destroyed_
        // is read at delivery, so Destroy also silences events already queued. While a handler
        // runs, self keeps the ad alive even if the handler lets go of the last outside reference.
        MainThreadEvents::Post([weak = weak_from_this(), raise = std::move(raise)] {
            if (auto self = weak.lock(); self && !self->destroyed_) raise(*self);
        });
    }
    virtual void RaiseLoaded() = 0;
    virtual void RaiseFailed(const Sdk::LoadAdError& error) = 0;
    virtual void TickView(float) {}
    engine::GameObject& Root(bool fullScreen) { return network_->ViewRoot(fullScreen); }

    // A full-screen view over everything, its creative and its close button.
    engine::GameObject* OpenFullScreen(const std::string& name) {
        if (!network_) return nullptr;
        CloseView();
        engine::GameObject& screen = Widget(Root(true), name, kStretch, {0, 0});
        screen.AddComponent<engine::Modal>();
        screen.AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.94f};
        // Buttons under the network's own roots are left out, so neither this screen nor a banner
        // influences where the close button goes.
        const std::vector<engine::ScreenRect> gameButtons = network_->GameButtons();
        Creative(Widget(screen, "Creative", {{0.1f, 0.12f}, {0.9f, 0.88f}, {0.5f, 0.5f}}, {0, 0}), fill_);
        engine::GameObject& close = Widget(screen, "Close", AnchorFor(Sdk::AdPosition::TopRight), {36, 36});
        close.AddComponent<engine::Image>()->color = {0.25f, 0.25f, 0.28f, 1.0f};
        // The listener holds a bare this, so the view has to be closed before the ad is gone; the
        // destructors do that.
        close.AddComponent<engine::Button>()->onClick.AddListener([this] { Closed(); });
        Label(close, "Caption", kStretch, {0, 0}, "X");
        PlaceClear(close, gameButtons);
        // Runs once both the close button and the creative's link button exist, so it covers the
        // two alike. TakeTapsAfterDelay turns them on again.
        for (auto* button : screen.GetComponentsInChildren<engine::Button>()) button->interactable = false;
        openFor_ = 0.0f;
        view_ = screen.ref();
        fullScreen_ = true;
        // Pairs with FullScreenClosed in CloseView, which is called only if fullScreen_ is set;
        // without that flag the engine would stay held.
        network_->FullScreenOpened();
        // Stamped at opening, so minInterval includes the time the ad itself is up.
        network_->Shown(id_);
        return &screen;
    }
    virtual void Closed() { CloseView(); }
    void CloseView() {
        // May run with no view open, and at shutdown, when the engine that owned the view is
        // already gone.
        if (engine::GameObject* o = view_.get(); o && engine::Engine::exists()) engine::Destroy(o);
        view_ = {};
        // The exchange lets one opening lower the network's count once, however often CloseView
        // runs.
        if (std::exchange(fullScreen_, false) && network_) network_->FullScreenClosed();
    }

    LocalAdNetwork* network_;
    std::string id_;
    SlotFill fill_;
    int framesLeft_ = -1;  // frames until the answer; -1: none expected
    bool loaded_ = false;
    bool destroyed_ = false;
    bool fullScreen_ = false;
    engine::ObjectRef view_;

private:
    void Answer() {
        // Cleared first, so later ticks do not answer again.
        framesLeft_ = -1;
        // The caps are judged when the answer falls due, not when the request was made.
        const bool capped = network_ && network_->Capped(id_, fill_);
        if (Online() && fill_.fills && !capped) {
            loaded_ = true;
            Post([](Ad& ad) { ad.RaiseLoaded(); });
            return;
        }
        // Being offline takes precedence over the other reasons. When online with fills true, only
        // the cap can have led here; otherwise the table's own error is given.
        Sdk::LoadAdError error = !Online() ? Sdk::LoadAdError{"Network unreachable.", "Local network: offline."}
                                 : fill_.fills
                                     ? Sdk::LoadAdError{"No fill.", "Local network: the slot's frequency cap holds."}
                                     : Sdk::LoadAdError{fill_.error, fill_.response};
        Post([error](Ad& ad) { ad.RaiseFailed(error); });
    }

    // A tap meant for the game, made as the ad opens, reaches nothing.
    void TakeTapsAfterDelay(float delta) {
        // Once past the delay, an earlier tick has already enabled the buttons. With ticks of 0.4
        // seconds openFor_ goes 0.4, 0.8, 1.2, and the third tick enables them.
        if (openFor_ >= kTapDelay) return;
        openFor_ += delta;
        if (openFor_ < kTapDelay) return;
        if (engine::GameObject* screen = view_.get())
            for (auto* button : screen->GetComponentsInChildren<engine::Button>()) button->interactable = true;
    }

    float openFor_ = 0.0f;
};

namespace {
using Ad = LocalAdNetwork::Ad;

class LocalBanner final : public Sdk::BannerView, public Ad {
public:
    LocalBanner(LocalAdNetwork& network, std::string id, Sdk::AdSize size, Sdk::AdPosition position)
        : Ad(network, std::move(id)), size_(size), position_(position) {}
    ~LocalBanner() override { MarkDestroyed(); }

    void LoadAd(const Sdk::AdRequest& request) override { StartLoad(request); }
    void Show() override {
        shown_ = true;
        Refresh(false);
    }
    void Hide() override {
        shown_ = false;
        Refresh(false);
    }
    void SetPosition(Sdk::AdPosition position) override {
        position_ = position;
        Refresh(true);
    }
    void Destroy() override {
        MarkDestroyed();
        OnAdLoaded.Clear();
        OnAdFailedToLoad.Clear();
        OnAdClosed.Clear();
    }

    // Shown, loaded and not under a full-screen ad: on screen.
    void Refresh(bool moved) {
        // A full-screen ad does not touch shown_, so the banner comes back when RefreshBanners
        // runs after that ad closes.
        bool visible = shown_ && loaded_ && !destroyed_ && network_ && !network_->fullScreenShowing();
        // A move closes even a visible view, so that it is rebuilt at the new anchor; otherwise a
        // view already up is kept.
        if (moved || !visible) CloseView();
        if (!visible || view_) return;
        Anchor anchor = AnchorFor(position_);
        engine::GameObject& view =
            Widget(Root(false), "Banner " + id_, anchor, {float(size_.width), float(size_.height)});
        Creative(view, fill_);
        view_ = view.ref();
    }

private:
    void RaiseLoaded() override {
        // Listeners run before Refresh, so one that calls Hide keeps the banner off screen. A
        // banner shown before it had loaded gets its view from this Refresh.
        OnAdLoaded.Raise();
        Refresh(false);
    }
    void RaiseFailed(const Sdk::LoadAdError& error) override { OnAdFailedToLoad.Raise(error); }

    Sdk::AdSize size_;
    Sdk::AdPosition position_;
    bool shown_ = false;
};

class LocalInterstitial final : public Sdk::InterstitialAd, public Ad {
public:
    using Ad::Ad;
    ~LocalInterstitial() override { MarkDestroyed(); }

    void LoadAd(const Sdk::AdRequest& request) override { StartLoad(request); }
    bool IsLoaded() const override { return loaded_ && !destroyed_; }
    void Show() override {
        if (!IsLoaded()) return;
        loaded_ = false;  // an interstitial is shown once
        // The interstitial is spent here too, yet its closing event is still sent, so a caller
        // waiting for OnAdClosed can go on.
        if (network_ && network_->fullScreenShowing()) {
            engine::Log::Warning("Local ad network: another full-screen ad is showing; the interstitial closes unseen");
            Post([](Ad& ad) { static_cast<LocalInterstitial&>(ad).OnAdClosed.Raise(); });
            return;
        }
        OpenFullScreen("Interstitial");
    }
    void Destroy() override {
        MarkDestroyed();
        OnAdLoaded.Clear();
        OnAdFailedToLoad.Clear();
        OnAdClosed.Clear();
    }

private:
    void RaiseLoaded() override { OnAdLoaded.Raise(); }
    void RaiseFailed(const Sdk::LoadAdError& error) override { OnAdFailedToLoad.Raise(error); }
    void Closed() override {
        // Closed before the event is posted, so a listener that shows another ad does not find
        // this one in the way.
        CloseView();
        Post([](Ad& ad) { static_cast<LocalInterstitial&>(ad).OnAdClosed.Raise(); });
    }
};

// Plays a countdown; the reward is earned only when it runs out, then the
// video closes. Closed early, it earns nothing.
class LocalRewarded final : public Sdk::RewardedAd, public Ad {
public:
    using Ad::Ad;
    ~LocalRewarded() override { MarkDestroyed(); }

    void LoadAd(const Sdk::AdRequest& request) override { StartLoad(request); }
    bool IsLoaded() const override { return loaded_ && !destroyed_; }
    void Show() override {
        if (!IsLoaded()) return;
        // Tested before loaded_ is cleared, so unlike an interstitial a refused video stays loaded
        // and can be shown later.
        if (network_ && network_->fullScreenShowing()) {
            Post([](Ad& ad) {
                static_cast<LocalRewarded&>(ad).OnAdFailedToShow.Raise({"Another full-screen ad is showing."});
            });
            return;
        }
        loaded_ = false;
        // Set before the label is made, because CountdownText reads it.
        left_ = fill_.countdown;
        if (engine::GameObject* screen = OpenFullScreen("RewardedVideo"))
            countdown_ = &Label(*screen, "Countdown", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}}, {300, 30}, CountdownText());
    }
    void Destroy() override {
        MarkDestroyed();
        OnAdLoaded.Clear();
        OnAdFailedToLoad.Clear();
        OnAdFailedToShow.Clear();
        OnUserEarnedReward.Clear();
    }

private:
    void RaiseLoaded() override { OnAdLoaded.Raise(); }
    void RaiseFailed(const Sdk::LoadAdError& error) override { OnAdFailedToLoad.Raise(error); }
    void TickView(float delta) override {
        // Also guards countdown_, which points into the view and must not be used once that is
        // closed.
        if (!fullScreenOpen()) return;
        left_ -= delta;
        if (left_ > 0.0f) {
            countdown_->text = CountdownText();
            return;
        }
        // The reward is copied into the event, since a new load could replace fill_ before
        // delivery. A countdown of 0 earns it on the first tick after opening.
        Post([reward = fill_.reward](Ad& ad) { static_cast<LocalRewarded&>(ad).OnUserEarnedReward.Raise(reward); });
        CloseView();
    }
    // Rounds up, so 4.2 seconds left reads 5 and the label stays at 1 until time runs out.
    std::string CountdownText() const { return "Reward in " + std::to_string(int(std::ceil(std::max(left_, 0.0f)))); }

    float left_ = 0.0f;
    engine::Text* countdown_ = nullptr;  // inside the open view
};
}  // namespace

// ---------------------------------------------------------------- the network

LocalAdNetwork::LocalAdNetwork() : LocalAdNetwork(FillTable::Read(FillTable::DefaultPath())) {}

// Each network made is one session of the player's: the preferences keep the count.
LocalAdNetwork::LocalAdNetwork(FillTable table)
    : table_(std::move(table)), session_(std::max(engine::PlayerPrefs::GetInt(kSessionsKey), 0) + 1) {
    // A negative stored count is taken as 0, so session_ is at least 1; a stored 4 makes this
    // session 5. It is written back at once, so even a very short session counts.
    engine::PlayerPrefs::SetInt(kSessionsKey, session_);
    engine::Engine::current().GetSystem<NetworkClock>().networks.push_back(this);
}

LocalAdNetwork::~LocalAdNetwork() {
    // Ads still held by callers are cut off first, or they would later call into a destroyed
    // network.
    for (auto& weak : ads_)
        if (auto ad = weak.lock()) ad->Detach();
    // Detach skips FullScreenClosed, so the count is still above 0 if an ad was up, and the hold
    // has to be released here.
    if (fullScreens_ > 0 && engine::Engine::exists()) engine::Engine::current().SetHeld(false);
    if (!engine::Engine::exists()) return;
    auto& clock = engine::Engine::current().GetSystem<NetworkClock>().networks;
    std::erase(clock, this);
    for (engine::GameObject* root : {banners_.get(), screens_.get()})
        if (root) engine::Destroy(root);
}

void LocalAdNetwork::SetRequestConfiguration(const Sdk::RequestConfiguration& configuration) {
    config_ = configuration;
}

void LocalAdNetwork::Initialize(std::function<void(const Sdk::InitializationStatus&)> complete) {
    // A snapshot: later calls to SetRequestConfiguration change config_ but not this.
    configAtInit_ = config_;
    // A second call before the first has completed replaces its callback and restarts the wait.
    initComplete_ = std::move(complete);
    initFramesLeft_ = table_.initFrames;
}

std::shared_ptr<Sdk::BannerView> LocalAdNetwork::CreateBannerView(const std::string& adUnitId, Sdk::AdSize size,
                                                                  Sdk::AdPosition position) {
    auto ad = std::make_shared<LocalBanner>(*this, adUnitId, size, position);
    // Stored as a weak pointer, so the ad lives only as long as someone holds the returned one.
    // The other two formats work the same way.
    ads_.push_back(ad);
    return ad;
}

std::shared_ptr<Sdk::InterstitialAd> LocalAdNetwork::CreateInterstitialAd(const std::string& adUnitId) {
    auto ad = std::make_shared<LocalInterstitial>(*this, adUnitId);
    ads_.push_back(ad);
    return ad;
}

std::shared_ptr<Sdk::RewardedAd> LocalAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
    auto ad = std::make_shared<LocalRewarded>(*this, adUnitId);
    ads_.push_back(ad);
    return ad;
}

void LocalAdNetwork::Tick(float unscaledDelta) {
    // Advanced before the ads tick, so the caps they check include this frame.
    playTime_ += unscaledDelta;
    if (initFramesLeft_ > 0)
        --initFramesLeft_;
    else if (initFramesLeft_ == 0) {
        initFramesLeft_ = -1;
        // The posted call carries the callback and a copy of the adapters but no this, so it does
        // not depend on the network still being there.
        MainThreadEvents::Post([complete = std::move(initComplete_), adapters = table_.adapters] {
            if (complete) complete(adapters);
        });
    }
    std::erase_if(ads_, [](auto& weak) { return weak.expired(); });
    // Indexed, so an ad created during the loop does not invalidate it; the locked pointer keeps
    // the ad alive through its own tick.
    for (size_t i = 0; i < ads_.size(); ++i)
        if (auto ad = ads_[i].lock()) ad->Tick(unscaledDelta);
}

engine::GameObject& LocalAdNetwork::ViewRoot(bool fullScreen) {
    engine::ObjectRef& ref = fullScreen ? screens_ : banners_;
    // Made on first use, and made again if the root object has been destroyed, since the reference
    // then yields null.
    if (engine::GameObject* root = ref.get()) return *root;
    engine::Scene& scene = engine::Engine::current().persistentScene();
    engine::GameObject& root = *scene.CreateObject(fullScreen ? "AdScreens" : "AdBanners");
    root.layer = engine::Layers::UI;
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->referenceResolution = {kScreenWidth, kScreenHeight};
    canvas->matchWidthOrHeight = 1.0f;
    // Ads lie over the game's own panels, as a phone's ad views do, even ones
    // opened after them; a full-screen ad is modal as well.
    canvas->overlay = true;
    ref = root.ref();
    return root;
}

bool LocalAdNetwork::Capped(const std::string& adUnitId, const SlotFill& fill) const {
    // Both limits are strict: with minInterval 30 and the slot last shown at 100, it is capped at
    // 129.9 and free at 130. lastShown_ starts empty with each network, so minInterval does not
    // reach back into an earlier session.
    if (firstSession() && playTime_ < fill.firstSessionDelay) return true;
    auto last = lastShown_.find(adUnitId);
    return last != lastShown_.end() && playTime_ - last->second < fill.minInterval;
}

// Where the game's own buttons lie on screen now, under any ad view.
std::vector<engine::ScreenRect> LocalAdNetwork::GameButtons() const {
    // The same screen size as in PlaceClear, so the rectangles of both can be compared.
    const glm::vec2 screen = engine::Engine::current().GetSystem<engine::EventSystem>().screenSize;
    std::vector<engine::ScreenRect> found;
    for (engine::GameObject* o : engine::UiDrawOrder(engine::Engine::current())) {
        auto* button = o->GetComponent<engine::Button>();
        if (!button || !button->isActiveAndEnabled() || IsOurs(*o)) continue;
        if (auto at = engine::LayoutRect(*o, screen)) found.push_back(*at);
    }
    return found;
}

bool LocalAdNetwork::IsOurs(const engine::GameObject& object) const {
    // The walk starts at the object itself, so a root counts as ours. A root not yet made gives
    // null, which never equals o inside the loop.
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (o == banners_.get() || o == screens_.get()) return true;
    return false;
}

bool LocalAdNetwork::fullScreenShowing() const { return fullScreens_ > 0; }

void LocalAdNetwork::FullScreenOpened() {
    // Only the step from 0 to 1 holds the engine. The count rises before the banners refresh,
    // because Refresh reads it to decide whether to hide.
    if (fullScreens_++ == 0) engine::Engine::current().SetHeld(true);
    RefreshBanners();
}

void LocalAdNetwork::FullScreenClosed() {
    // Only the last closing releases the engine, and the count never drops below 0.
    if (fullScreens_ > 0 && --fullScreens_ == 0 && engine::Engine::exists()) engine::Engine::current().SetHeld(false);
    RefreshBanners();
}

void LocalAdNetwork::RefreshBanners() {
    // An ad that is gone locks to null and another format casts to null, so both are passed over.
    for (auto& weak : ads_)
        if (auto banner = std::dynamic_pointer_cast<LocalBanner>(weak.lock())) banner->Refresh(false);
}

}  // namespace Vendrelis
