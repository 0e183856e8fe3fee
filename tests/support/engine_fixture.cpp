/*
 * Sets up and takes down the engine that the tests run in, and gives them ways to open scenes,
 * read labels and tap widgets. The constructor points the application at its folders, resets the
 * process-wide state, registers the components and only then sets the scene source, which reads
 * through that registry. Both JSON overloads end in BuildScene, while OpenFile goes through the
 * scene source.
 */
#include "tests/support/engine_fixture.h"

#include <cstdlib>

#include "app/components.h"
#include "engine/content/scene_file.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "tests/support/probe.h"
#include "tests/support/process_state.h"

namespace testing_support {

std::filesystem::path ContentDir() {
    const char* dir = std::getenv("HF_CONTENT_DIR");
    return dir ? dir : HF_SOURCE_CONTENT_DIR;
}

EngineTest::EngineTest() : engine(std::make_unique<engine::Engine>()) {
    engine::Application::SetPersistentDataPath(data.path());
    engine::Application::SetContentPath(ContentDir());
    ResetProcessState();
    app::RegisterAllComponents(engine->registry());
    engine->registry().Register<Probe>();
    engine->SetBuildList(app::BuildList());
    engine->SetSceneSource(std::make_unique<engine::FileSceneSource>(ContentDir(), engine->registry()));
}

EngineTest::~EngineTest() {
    // The engine goes before the reset, so whatever a Probe notes while its scene is torn down is
    // cleared as well. The log capture and the data folder are members declared earlier and
    // outlive it.
    engine.reset();
    ResetProcessState();
}

engine::Scene& EngineTest::OpenJson(const nlohmann::json& sceneJson, std::string name) {
    return engine->OpenScene(engine::BuildScene(sceneJson, std::move(name), engine->registry()));
}

std::string EngineTest::Label(const std::string& path) {
    auto* object = Object(path);
    auto* label = object ? object->GetComponent<engine::Text>() : nullptr;
    return label ? label->text : "<no label at " + path + ">";
}

bool EngineTest::Tap(const std::string& path) {
    engine::GameObject* target = engine->Find(path);  // the ad kit's screens too
    if (!target) return false;
    auto& events = engine->GetSystem<engine::EventSystem>();
    auto rect = engine::LayoutRect(*target, events.screenSize);
    if (!rect) return false;
    glm::vec2 centre = (rect->min + rect->max) / 2.0f;
    auto hit = events.Raycast(centre);
    // The handler hit must sit on the target itself; one on a parent or child counts as a miss.
    if (!hit.handler || &hit.handler->gameObject() != target) return false;
    auto& input = engine->GetSystem<engine::Input>();
    // Press and release are handed over together and no frame is run here, so callers step the
    // engine to see the effect.
    input.PressPointer(engine::Input::kMouseId, centre);
    input.ReleasePointer(engine::Input::kMouseId, centre);
    return true;
}

engine::Scene& EngineTest::OpenJson(const char* sceneJson, std::string name) {
    return OpenJson(nlohmann::json::parse(sceneJson), std::move(name));
}

bool EngineTest::OpenFile(const std::string& name) { return engine->LoadSceneNow(name); }

int EngineTest::LoggedContaining(engine::LogLevel level, const std::string& part) const {
    int n = 0;
    for (auto& e : log.entries()) n += e.level == level && e.text.find(part) != std::string::npos;
    return n;
}

}  // namespace testing_support
