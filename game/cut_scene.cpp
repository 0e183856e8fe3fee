#include "game/cut_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/flow_helpers.h"

void CutScene::Start() {
    if (CutScenes.empty()) {
        engine::Log::Error("CutScene on " + gameObject().path() + " has no shots in CutScenes; nothing will play");
        return;
    }
    InvokeRepeating("StartScene", 0.01f, 6.0f);
}

void CutScene::StartScene() {
    if (i < int(CutScenes.size())) {
        SetShotActive(i, true);
        ++i;
    }
    if (i >= 2) SetShotActive(i - 2, false);
}

void CutScene::SetShotActive(int index, bool active) {
    if (index < 0 || index >= int(CutScenes.size())) {
        engine::Log::Error("CutScene on " + gameObject().path() + ": shot index " + std::to_string(index) +
                           " is outside CutScenes (" + std::to_string(CutScenes.size()) + " shots)");
        return;
    }
    flow::SetShown(CutScenes[index], active);
}
