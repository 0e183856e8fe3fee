#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// The content folder the tests read: HF_CONTENT_DIR, else the source tree's.
std::filesystem::path ContentDir();

// A headless engine with every component type registered, a fresh persistent
// data folder and the log captured. Scenes come from the project's content
// folder, or from JSON given by the test.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Builds a scene from JSON text and opens it.
    engine::Scene& OpenJson(const char* sceneJson, std::string name = "Test");
    engine::Scene& OpenJson(const std::string& sceneJson, std::string name = "Test") {
        return OpenJson(sceneJson.c_str(), std::move(name));
    }
    engine::Scene& OpenJson(const nlohmann::json& sceneJson, std::string name = "Test");
    // Opens a scene file of the content folder by name.
    bool OpenFile(const std::string& name);
    engine::Scene& scene() { return engine->activeScene(); }
    engine::GameObject* Object(const std::string& path) { return scene().FindByPath(path); }
    void Frames(int n) { engine->RunFrames(n); }
    void Seconds(float s) { engine->RunSeconds(s); }
    bool Logged(engine::LogLevel level, const std::string& text) const { return log.Contains(level, text); }
    // The text of the label there, or a note that there is none.
    std::string Label(const std::string& path);
    // Taps the centre of a widget where it is drawn; false when something
    // else on screen would take the tap.
    bool Tap(const std::string& path);
    // Lines of a level that contain `part`.
    int LoggedContaining(engine::LogLevel level, const std::string& part) const;

    TempDir data;
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_support
