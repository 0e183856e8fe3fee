#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/automation/input_script.h"
#include "game/cut_scen_manager.h"
#include "game/game_manager.h"
#include "interaction/interact.h"
#include "persistence/save_load.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/house_save.h"

namespace interact_test {

// The authored gameplay scene with every level shown, so that each house's
// animations, volumes and sounds run.
class GameplaySceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenFile("GamePlay"));
        Frames(1);
        for (int n = 1; n <= 7; ++n) Object("/Level" + std::to_string(n))->SetActive(true);
        Frames(1);
    }
};

// The gameplay scene as a saved game that has reached house n, past the
// cutscene, played by input scripts as a player plays it.
class HousePlayTest : public testing_support::EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void Play(int house) {
        GameManager::Reset();
        SaveData::SetInstance(testing_support::HouseRecord(house));
        SaveLoad::SaveProgress();
        SaveLoad::Flush();
        CutScenManager::CutSceneShowed = true;
        Interact::DoorSoundEnable = false;
        ASSERT_TRUE(OpenFile("GamePlay"));
        Frames(1);
        ASSERT_EQ(GameManager::Instance().CurrentLevel, house);
    }
    // Plays the steps through to their end, for at most `seconds` of game
    // time; whether every step was met.
    bool Run(const std::string& steps, float seconds = 120.0f) {
        auto& script = engine->GetSystem<engine::InputScript>();
        const std::string problem = script.Load(nlohmann::json::parse(steps));
        EXPECT_EQ(problem, "");
        if (!problem.empty()) return false;
        for (int frame = 0; frame < int(seconds / kFrame) && !script.finished() && !script.failed(); ++frame)
            engine->Step(kFrame);
        if (script.finished() && !script.failed()) return true;
        for (const engine::LogEntry& entry : log.entries())
            if (entry.level == engine::LogLevel::Error) ADD_FAILURE() << entry.text;
        return false;
    }
    // The character in play.
    engine::GameObject* Player() {
        for (const char* path : {"/Player1", "/Player2"})
            if (Object(path) && Object(path)->activeInHierarchy()) return Object(path);
        return nullptr;
    }
    Interact& interact() { return *Player()->GetComponent<Interact>(); }
};

}  // namespace interact_test
