#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {
class Image;
}

// Plays the shots of a cutscene in order, one every six seconds of game
// time, hiding the one before the newest. A shot may hold a picture (its
// first Image with a sprite), which drifts slowly across the frame while the shot shows;
// a shot with a CanvasGroup fades in over the picture of the one before,
// which `Outgoing` (drawn beneath the shots) holds until the fade is done.
class CutScene : public engine::Component {
    HF_COMPONENT(CutScene)
public:
    static constexpr float kShotSeconds = 6.0f;
    static constexpr float kFadeSeconds = 1.5f;

    std::vector<engine::GameObject*> CutScenes;
    int i = 0;
    engine::GameObject* Outgoing = nullptr;

    void Start() override;
    void Update() override;
    void StartScene();

    // The part of shot `shot`'s picture shown `age` seconds after the shot
    // came in: shots zoom and pan, each its own way, never past the edges.
    static glm::vec4 Drift(int shot, float age);

    void Reflect(engine::Fields& f) override {
        f("CutScenes", CutScenes);
        f("i", i);
        f("Outgoing", Outgoing);
    }
    static void RegisterOperations(engine::OperationRegistrar<CutScene>& r) { r("StartScene", &CutScene::StartScene); }

private:
    void SetShotActive(int index, bool active);
    void ShowMoment();
    engine::Image* PictureOf(int shot) const;

    int newest_ = -1;  // the shot shown last, fading in and drifting
    float age_ = 0;    // how long it has shown
};
