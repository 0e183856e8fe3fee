/*
 * Opens the game's outgoing links and rotates the cross-promotion picture. Awake fills a static
 * record that the static Open methods read, so it must run before them. The rotation runs from
 * OnEnable to OnDisable, and one index selects both the picture shown and the link a tap opens.
 */
#include "ads/outreach.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace Vendrelis {

// ---------------------------------------------------------------- links

void InformationProvider::Awake() {
    selectedAppInfo = androidAppInfo;
    // Replaces any authored rating link, but only in the shared copy; androidAppInfo keeps its
    // own.
    selectedAppInfo.rateUsLink = kStoreDetails + std::string(engine::Application::identifier());
}

void InformationProvider::OpenRateUs() { engine::Application::OpenURL(selectedAppInfo.rateUsLink); }
void InformationProvider::OpenMoreFun() { engine::Application::OpenURL(selectedAppInfo.moreFunLink); }
void InformationProvider::OpenPrivacyPolicy() { engine::Application::OpenURL(selectedAppInfo.privacyPolicyLink); }

// ---------------------------------------------------------------- cross-promotion

void Crosspromtion::OnEnable() {
    // Spare pictures pass, missing ones do not: 3 links rotate with 4 pictures but not with 2.
    // ShowEntry indexes the pictures unchecked and relies on this.
    if (GamesLinks.empty() || crosspromotionImages.size() < GamesLinks.size()) {
        engine::Log::Error("Crosspromtion on " + gameObject().path() + " has " + std::to_string(GamesLinks.size()) +
                           " links and " + std::to_string(crosspromotionImages.size()) +
                           " pictures; it needs a link and a picture for each game, so it does not rotate");
        return;
    }
    rotation_ = StartCoroutine(Rotate());
}

void Crosspromtion::OnDisable() {
    if (rotation_) StopCoroutine(rotation_);
    rotation_ = {};
}

engine::Routine Crosspromtion::Rotate() {
    while (true) {
        co_await engine::WaitForSeconds{kRotationSeconds};
        // With 3 links the index runs 0, 1, 2, 0; OnDisable does not reset it, so rotation resumes
        // from there.
        _index = _index + 1 >= int(GamesLinks.size()) ? 0 : _index + 1;
        ShowEntry();
    }
}

void Crosspromtion::ShowEntry() {
    if (auto* image = GetComponent<engine::Image>()) image->sprite = crosspromotionImages[size_t(_index)];
    if (auto* button = GetComponent<engine::Button>()) {
        // Every listener, the scene's bindings too: one tap opens one link.
        button->onClick.RemoveAllListeners();
        button->onClick.bindings.clear();
        button->onClick.AddListener([this] { addlink(); });
    }
}

void Crosspromtion::addlink() {
    // This is also a registered operation, callable when OnEnable refused to rotate, so an empty
    // link list ends here.
    if (_index < 0 || _index >= int(GamesLinks.size())) {
        engine::Log::Error("Crosspromtion on " + gameObject().path() + " has no link at " + std::to_string(_index));
        return;
    }
    engine::Application::OpenURL(GamesLinks[size_t(_index)]);
}

}  // namespace Vendrelis
