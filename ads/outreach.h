#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace Vendrelis {

// The application's own outreach record, authored per platform.
struct AppInfo {
    std::string companyName, appName, bundleIdentifier;
    std::string icon;  // picture
    std::string rateUsLink, moreFunLink, privacyPolicyLink;

    void Reflect(engine::Fields& f) {
        f("companyName", companyName);
        f("appName", appName);
        f("bundleIdentifier", bundleIdentifier);
        f("icon", icon);
        f("rateUsLink", rateUsLink);
        f("moreFunLink", moreFunLink);
        f("privacyPolicyLink", privacyPolicyLink);
    }
};

// Holds the links that send the player out: the store's rating page (always
// this application's own), more games, the privacy policy.
class InformationProvider : public engine::Component {
    HF_COMPONENT(InformationProvider)
public:
    static constexpr const char* kStoreDetails = "market://details?id=";
    AppInfo androidAppInfo;
    static inline AppInfo selectedAppInfo;

    void Awake() override;
    static void OpenRateUs();
    static void OpenMoreFun();
    static void OpenPrivacyPolicy();

    void Reflect(engine::Fields& f) override { f("androidAppInfo", androidAppInfo); }
};

// A picture button that shows our other games in turn, every 4 s while it is
// enabled, and opens the store link of the one on display.
class Crosspromtion : public engine::Component {
    HF_COMPONENT(Crosspromtion)
public:
    static constexpr float kRotationSeconds = 4.0f;
    std::vector<std::string> GamesLinks;
    std::vector<std::string> crosspromotionImages;  // picture i belongs to link i

    void OnEnable() override;
    void OnDisable() override;
    void addlink();
    int index() const { return _index; }

    void Reflect(engine::Fields& f) override {
        f("GamesLinks", GamesLinks);
        f("crosspromotionImages", crosspromotionImages);
    }
    static void RegisterOperations(engine::OperationRegistrar<Crosspromtion>& r) {
        r("addlink", &Crosspromtion::addlink);
    }

private:
    engine::Routine Rotate();
    void ShowEntry();
    int _index = 0;
    engine::RoutineHandle rotation_;
};

}  // namespace Vendrelis
