/*
 * Sets up ad scenes for tests and drives them. The constructor ties reachability and link opening
 * to the fixture's members, and OpenKit installs the network factory before it opens the scene.
 * Tests then act through Tap and look at the outcome through Requested and Shown.
 */
#include "tests/ads/ad_fixture.h"

#include "ads/main_thread_events.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"

namespace ads_tests {
using json = nlohmann::json;

AdTest::AdTest() {
    // Reads online at each call, so a test can go offline midway by changing the member.
    engine::Application::SetReachability([this] {
        return online ? engine::NetworkReachability::ReachableViaLocalArea : engine::NetworkReachability::NotReachable;
    });
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
}

AdTest::~AdTest() {
    // The engine goes first, while its hooks still work; replacing them afterwards keeps the
    // global ones from referring to a destroyed fixture.
    engine.reset();
    Vendrelis::Sdk::SetMobileAdsFactory(nullptr);
    Vendrelis::MainThreadEvents::Clear();
    engine::Application::SetReachability([] { return engine::NetworkReachability::ReachableViaLocalArea; });
    engine::Application::SetUrlOpener([](const std::string& url) { engine::Log::Info("Open link: " + url); });
}

void AdTest::OpenKit(const json& kit, const json& fills, json extraObjects) {
    json table = {
        {"adapters", json::array({{{"name", "LocalNetwork"}, {"ready", true}}})}, {"initFrames", 1}, {"slots", fills}};
    // Captured as text and parsed anew for each network made, so each starts from the same table.
    Vendrelis::Sdk::SetMobileAdsFactory([text = table.dump()] {
        return std::make_unique<Vendrelis::LocalAdNetwork>(Vendrelis::FillTable::Parse(text, "test table"));
    });
    json objects = std::move(extraObjects);
    objects.push_back({{"name", "AdManager"}, {"components", json::array({{{"type", "AdManager"}, {"fields", kit}}})}});
    OpenJson(json{{"objects", objects}});
}

std::vector<std::string> AdTest::Requested() const {
    std::vector<std::string> ids;
    for (auto& r : dynamic_cast<Vendrelis::LocalAdNetwork&>(*Vendrelis::AdManager::instance->sdk()).requests())
        ids.push_back(r.adUnitId);
    return ids;
}

void AdTest::Tap(const std::string& path) {
    engine::GameObject* object = engine->Find(path);
    // A failed ASSERT returns from Tap only; the calling test goes on.
    ASSERT_TRUE(object) << path;
    auto rect = engine::LayoutRect(*object, engine->GetSystem<engine::EventSystem>().screenSize);
    ASSERT_TRUE(rect) << path;
    // A rectangle from (100, 40) to (300, 80) is tapped at (200, 60).
    const glm::vec2 at = (rect->min + rect->max) * 0.5f;
    auto& input = engine->GetSystem<engine::Input>();
    input.PressPointer(engine::Input::kMouseId, at);
    input.ReleasePointer(engine::Input::kMouseId, at);
}

engine::GameObject* AdTest::Shown(const std::string& path) {
    engine::GameObject* o = engine->Find(path);
    // Missing and inactive objects both give null.
    return o && o->activeInHierarchy() ? o : nullptr;
}

json Fills(int frames) { return {{"fills", true}, {"frames", frames}}; }
json Fails(int frames) { return {{"fills", false}, {"frames", frames}, {"error", "No fill."}}; }

}  // namespace ads_tests
