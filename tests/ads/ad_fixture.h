#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/local_ad_network.h"
#include "tests/support/engine_fixture.h"

namespace ads_tests {

// A scene with the ad kit over a local network of the test's own fill
// table, a reachability the test switches, and every opened link recorded.
class AdTest : public testing_support::EngineTest {
protected:
    AdTest();
    ~AdTest() override;

    // `kit`: the AdManager's fields; `fills`: the fill table's "slots".
    void OpenKit(const nlohmann::json& kit, const nlohmann::json& fills,
                 nlohmann::json extraObjects = nlohmann::json::array());
    Vendrelis::AdManager& kit() { return *Vendrelis::AdManager::instance; }
    Vendrelis::LocalAdNetwork& network() { return dynamic_cast<Vendrelis::LocalAdNetwork&>(*kit().sdk()); }
    std::vector<std::string> Requested() const;
    // Taps the centre of where the object is drawn.
    void Tap(const std::string& path);
    engine::GameObject* Shown(const std::string& path);

    bool online = true;
    std::vector<std::string> opened;
};

// A slot that fills after `frames` frames, or fails.
nlohmann::json Fills(int frames = 1);
nlohmann::json Fails(int frames = 1);

}  // namespace ads_tests
