#include "game/cut_scene.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/flow_helpers.h"

namespace {
// How a picture moves: its zoom and the centre of the part shown, from the
// shot's start until the next shot has faded in over it. Taken in turn.
struct Move {
    float zoomFrom, zoomTo;
    glm::vec2 from, to;
};
constexpr std::array<Move, 4> kMoves{{
    {1.06f, 1.22f, {0.45f, 0.50f}, {0.54f, 0.53f}},  // in, towards the right
    {1.15f, 1.15f, {0.58f, 0.50f}, {0.42f, 0.48f}},  // across to the left
    {1.24f, 1.08f, {0.52f, 0.55f}, {0.48f, 0.48f}},  // back out
    {1.15f, 1.15f, {0.42f, 0.47f}, {0.58f, 0.52f}},  // across to the right
}};
}  // namespace

void CutScene::Start() {
    flow::SetShown(Outgoing, false);
    if (CutScenes.empty()) {
        engine::Log::Error("CutScene on " + gameObject().path() + " has no shots in CutScenes; nothing will play");
        return;
    }
    InvokeRepeating("StartScene", 0.01f, kShotSeconds);
}

void CutScene::StartScene() {
    if (i < int(CutScenes.size())) {
        SetShotActive(i, true);
        newest_ = i;
        age_ = 0.0f;
        ShowMoment();
        ++i;
    }
    if (i >= 2) SetShotActive(i - 2, false);
}

void CutScene::Update() {
    if (newest_ < 0) return;
    age_ += engine::Time::deltaTime();
    ShowMoment();
}

glm::vec4 CutScene::Drift(int shot, float age) {
    const Move& move = kMoves[size_t(std::max(shot, 0)) % kMoves.size()];
    const float t = std::clamp(age / (kShotSeconds + kFadeSeconds), 0.0f, 1.0f);
    const float zoom = move.zoomFrom + (move.zoomTo - move.zoomFrom) * t;
    const glm::vec2 size(1.0f / zoom);
    const glm::vec2 centre = glm::clamp(move.from + (move.to - move.from) * t, size * 0.5f, 1.0f - size * 0.5f);
    const glm::vec2 corner = centre - size * 0.5f;
    return {corner.x, corner.y, size.x, size.y};
}

// The newest shot fades in over the picture of the one before, which drifts on
// beneath it until the fade is done.
void CutScene::ShowMoment() {
    const float fade = std::min(age_ / kFadeSeconds, 1.0f);
    engine::GameObject* shot = CutScenes[size_t(newest_)];
    if (auto* group = shot ? shot->GetComponent<engine::CanvasGroup>() : nullptr) group->alpha = fade;
    if (engine::Image* picture = PictureOf(newest_)) picture->uvRect = Drift(newest_, age_);

    engine::Image* before = fade < 1.0f ? PictureOf(newest_ - 1) : nullptr;
    engine::Image* held = Outgoing ? Outgoing->GetComponent<engine::Image>() : nullptr;
    flow::SetShown(Outgoing, before && held);
    if (!before || !held) return;
    held->sprite = before->sprite;
    held->uvRect = Drift(newest_ - 1, age_ + kShotSeconds);
}

engine::Image* CutScene::PictureOf(int shot) const {
    if (shot < 0 || shot >= int(CutScenes.size()) || !CutScenes[size_t(shot)]) return nullptr;
    for (engine::Image* image : CutScenes[size_t(shot)]->GetComponentsInChildren<engine::Image>(true))
        if (!image->sprite.empty()) return image;
    return nullptr;
}

void CutScene::SetShotActive(int index, bool active) {
    if (index < 0 || index >= int(CutScenes.size())) {
        engine::Log::Error("CutScene on " + gameObject().path() + ": shot index " + std::to_string(index) +
                           " is outside CutScenes (" + std::to_string(CutScenes.size()) + " shots)");
        return;
    }
    flow::SetShown(CutScenes[index], active);
}
