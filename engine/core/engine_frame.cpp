/*
 * Runs one frame in a fixed order: clocks, pending Starts, fixed steps, Update, due invocations,
 * routines, systems, LateUpdate, then destruction and scene changes. Components are walked by
 * index over a list whose entries become null on destruction and are squeezed out at the very end,
 * so hooks may add components during a walk. A hook that throws is logged by Guarded and the walk
 * goes on.
 */
#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/engine_internal.h"

namespace engine {

using internal::Guarded;

namespace {
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

void Engine::Step(float unscaledDelta) {
    ++frameCount_;
    unscaledDelta_ = unscaledDelta;
    // While held, game time and fixed steps stand still, but Update is still called and unscaled
    // time advances.
    delta_ = held_ ? 0.0f : unscaledDelta * timeScale_;
    time_ += delta_;
    unscaledTime_ += unscaledDelta;

    RunStarts();
    RunFixedSteps();
    ForEachLive([](Component& c) { Guarded(c, "Update", [&] { c.Update(); }); });
    scheduler_.FireInvocations(time_);
    scheduler_.ResumeRoutines({frameCount_, time_, unscaledTime_});
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->FrameStep(delta_);
    ForEachLive([](Component& c) { Guarded(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    EndOfFrame();
}

void Engine::RunFrames(int frames, float unscaledDelta) {
    for (int i = 0; i < frames; ++i) Step(unscaledDelta);
}

void Engine::RunSeconds(float seconds, float unscaledDelta) {
    // Rounds to the nearest whole frame: 1 second at 0.3 per frame gives 3.33 + 0.5, so 3 frames.
    RunFrames(int(seconds / unscaledDelta + 0.5f), unscaledDelta);
}

template <class Hook>
void Engine::ForEachLive(Hook hook) {
    // Components added during the loop wait for the next frame.
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        // A component first enabled in mid-frame has not started, so its first Update waits for
        // the next RunStarts.
        if (c && c->live_ && c->started_) hook(*c);
    }
}

void Engine::RunStarts() {
    // Start may enable further components; they start in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || !c->live_) continue;
        c->started_ = true;
        Guarded(*c, "Start", [&] { c->Start(); });
    }
    // Components disabled before their Start stay listed and start once enabled again.
    std::erase_if(pendingStart_, [](Component* c) { return !c || c->started_; });
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += double(delta_);
    const double step = double(kFixedDelta);
    int steps = 0;
    // At 60 frames a second the first frame leaves 0.0167, too little for a step; the second
    // reaches 0.0333, runs one and keeps 0.0133. The small tolerance keeps rounding from delaying
    // a step that is due.
    while (fixedAccumulator_ >= step - 1e-9) {
        // A frame of 0.5 seconds runs 8 steps, using 0.16, and drops the remaining 0.34.
        if (++steps > kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.0;  // a long stall is not worth catching up
            break;
        }
        fixedAccumulator_ -= step;
        inFixedStep_ = true;
        ForEachLive([](Component& c) { Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->FixedStep(kFixedDelta);
        inFixedStep_ = false;
    }
}

void Engine::EndOfFrame() {
    // Destruction may destroy further objects; those go in the next round.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto objects = std::exchange(destroyObjects_, {});
        auto components = std::exchange(destroyComponents_, {});
        std::vector<GameObject*> tops;
        for (GameObject* o : objects) {
            bool underPending = false;
            // If a parent and its child are both queued, only the parent is kept, since destroying
            // it takes the child too.
            for (GameObject* p = o->parent(); p; p = p->parent()) underPending |= p->destroyPending_;
            if (!underPending && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
        }
        for (Component* c : components)
            if (!c->owner_->destroyPending_ && !c->destroyed_) DestroyNow(*c);
        for (GameObject* o : tops) DestroyNow(*o);
    }
    AdvanceAsyncLoads();
    if (!pendingScene_.empty()) {
        std::string name = std::exchange(pendingScene_, {});
        auto next = source_ ? source_->Load(name) : nullptr;
        // A failed load leaves the current scene open.
        if (!next) return Compact();
        // Loads the old scene began leave with it: a back key must not lose to one still running.
        auto leaving = std::exchange(asyncLoads_, {});
        SwitchTo(std::move(next));
        for (auto& op : leaving)
            if (op->sceneName == name && op->progress >= 0.9f && op->allowSceneActivation) {
                op->progress = 1.0f;
                op->isDone = true;
            }
    }
    Compact();
}

}  // namespace engine
