/*
 * Gives the front-end tests their restart, their lookups and taps by path, and their waits. Tap
 * and Shown go through Lookup, so ad screens in the persistent scene are reached like menu
 * widgets, while Label searches the open scene only. The waits run 60 frames to the second and
 * tell by their return value whether the awaited thing came.
 */
#include "tests/frontend/front_fixture.h"

#include "ads/local_ad_network.h"
#include "app/components.h"
#include "engine/audio/audio_listener.h"
#include "engine/content/scene_file.h"
#include "engine/core/preferences.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "frontend/loading_manager.h"
#include "frontend/main_menu.h"
#include "game/game_manager.h"
#include "persistence/save_load.h"
#include "tests/support/process_state.h"

namespace front_test {

void FrontTest::ResetProcessState() {
    testing_support::ResetProcessState();
    // This name and the volume are static and outlive an engine, so building a new engine would
    // not clear them.
    FakeLoadingScript::sceneNameToLoad.clear();
    engine::AudioListener::SetVolume(1.0f);
}

void FrontTest::Restart() {
    // Saves are flushed first, so the files are complete before memory is cleared. The old engine
    // goes before the reset, so its teardown cannot disturb the fresh state. No scene is open
    // afterwards, and pointers to old objects are dead.
    SaveLoad::Flush();
    engine.reset();
    ResetProcessState();
    engine = std::make_unique<engine::Engine>();
    app::RegisterAllComponents(engine->registry());
    engine->SetBuildList(app::BuildList());
    engine->SetSceneSource(
        std::make_unique<engine::FileSceneSource>(testing_support::ContentDir(), engine->registry()));
}

engine::GameObject* FrontTest::Lookup(const std::string& path) {
    // The ad kit's screens live with the kit, which outlasts the scene.
    if (auto* object = scene().FindByPath(path)) return object;
    return engine->persistentScene().FindByPath(path);
}

glm::vec2 FrontTest::CentreOf(const std::string& path) {
    auto* object = Lookup(path);
    EXPECT_TRUE(object) << path;
    // A missing widget fails the test but still yields (0, 0), so a Tap goes on and presses that
    // corner.
    if (!object) return {};
    auto rect = engine::LayoutRect(*object, engine->GetSystem<engine::EventSystem>().screenSize);
    EXPECT_TRUE(rect) << path;
    return rect ? (rect->min + rect->max) * 0.5f : glm::vec2(0.0f);
}

void FrontTest::Tap(const std::string& path) {
    // The tap goes to a point, not to the named widget, so whatever lies on top there receives it.
    // Tests rely on this to show that a covered button does nothing.
    glm::vec2 at = CentreOf(path);
    input().PressPointer(engine::Input::kMouseId, at);
    input().ReleasePointer(engine::Input::kMouseId, at);
}

bool FrontTest::Shown(const std::string& path) {
    auto* object = Lookup(path);
    EXPECT_TRUE(object) << path;
    return object && object->activeInHierarchy();
}

std::string FrontTest::Label(const std::string& path) {
    auto* object = scene().FindByPath(path);
    auto* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
    EXPECT_TRUE(text) << path;
    return text ? text->text : "";
}

namespace {
const std::string kInterstitial = "/AdScreens/Interstitial";
}

bool FrontTest::InterstitialShown() {
    auto* ad = Lookup(kInterstitial);
    return ad && ad->activeInHierarchy();
}

bool FrontTest::CloseInterstitial(float seconds) {
    // Runs no frame if the ad is already up, and at most 60 for the default one second.
    for (int i = 0; i < int(seconds * 60) && !InterstitialShown(); ++i) Frames(1);
    if (!InterstitialShown()) return false;
    Seconds(Vendrelis::LocalAdNetwork::kTapDelay);
    Tap(kInterstitial + "/Close");
    Frames(1);
    return !InterstitialShown();
}

bool FrontTest::RunUntilScene(const std::string& name, float seconds) {
    for (int i = 0; i < int(seconds * 60) && SceneName() != name; ++i) Frames(1);
    // Asked again after the loop, so a scene that opens on the very last frame still counts.
    return SceneName() == name;
}

}  // namespace front_test
