#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"

// Holds the gameplay objects back while the opening cutscene plays, once per
// run of the application.
class CutScenManager : public engine::Component {
    HF_COMPONENT(CutScenManager)
public:
    std::vector<engine::GameObject*> GameData_all;
    engine::GameObject* CutScenData = nullptr;

    static constexpr float kCutSceneLength = 78.0f;

    // The opening cutscene has played in this run; never saved.
    static inline bool CutSceneShowed = false;

    // Raised once when the opening cutscene ends or is skipped, so that the
    // level held behind it can begin.
    static inline engine::Event<> onCutSceneEnded;

    // The opening cutscene is playing: from the scene's loading when it is going
    // to, until it ends or is skipped.
    bool playing() const { return playing_; }

    void Awake() override;
    void Start() override;
    // Shows the gameplay objects, whatever the name says.
    void Hide_GameData();
    void Hide_CuteData();
    void Show_GameData();

    void Reflect(engine::Fields& f) override {
        f("GameData_all", GameData_all);
        f("CutScenData", CutScenData);
    }
    static void RegisterOperations(engine::OperationRegistrar<CutScenManager>& r) {
        r("Hide_GameData", &CutScenManager::Hide_GameData);
        r("Hide_CuteData", &CutScenManager::Hide_CuteData);
        r("Show_GameData", &CutScenManager::Show_GameData);
    }

private:
    engine::Routine PlayCutScene();
    void EndCutScene();

    bool playing_ = false;
};
