#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

// Plays the shots of a cutscene in order, one every six seconds of game
// time, hiding the one before the newest.
class CutScene : public engine::Component {
    HF_COMPONENT(CutScene)
public:
    std::vector<engine::GameObject*> CutScenes;
    int i = 0;

    void Start() override;
    void StartScene();

    void Reflect(engine::Fields& f) override {
        f("CutScenes", CutScenes);
        f("i", i);
    }
    static void RegisterOperations(engine::OperationRegistrar<CutScene>& r) { r("StartScene", &CutScene::StartScene); }

private:
    void SetShotActive(int index, bool active);
};
