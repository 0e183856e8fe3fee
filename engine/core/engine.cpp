/*
 * Sets up and tears down the running engine, keeps the pointer behind current(), and controls when
 * game time stands still. Invocations and routines go on to the scheduler once their due time is
 * worked out or their owner checked. current() needs a living engine; exists() is the test for
 * that.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine {
namespace {
Engine* currentEngine = nullptr;
}  // namespace

Engine::Engine()
    : scene_(std::make_unique<Scene>("Untitled")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    currentEngine = this;
    scene_->live_ = true;
    persistent_->live_ = true;
}

Engine::~Engine() {
    // Scenes are unloaded while current() still works and the systems still exist for the
    // components to call. systemOrder_ is cleared before systems_ because it holds plain pointers
    // to what systems_ owns.
    Unload(*scene_);
    Unload(*persistent_);
    Application::Settle();
    scheduler_.Clear();
    scene_.reset();
    persistent_.reset();
    systemOrder_.clear();
    systems_.clear();
    if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::current() { return *currentEngine; }
bool Engine::exists() { return currentEngine != nullptr; }

void Engine::SetTimeScale(float scale) {
    // Only the change from running to stopped settles: 1 to 0 does, 0 to 0 does not.
    const bool pausing = scale <= 0.0f && timeScale_ > 0.0f;
    timeScale_ = scale < 0.0f ? 0.0f : scale;
    if (pausing) Application::Settle();  // a paused game may be left for good
}

void Engine::SetHeld(bool held) {
    if (held && !held_ && timeScale_ > 0.0f) Application::Settle();
    held_ = held;
}

// ---------------------------------------------------------------- invocations

void Engine::Invoke(Component& target, std::string_view operation, float delay, float period) {
    // Due times are in scaled game time, so they wait during a pause. At time 10 a delay of 2 is
    // due at 12; a negative delay counts as 0.
    scheduler_.Invoke(target, operation, time_ + double(std::max(delay, 0.0f)), period);
}

void Engine::CancelInvoke(const Component& target, std::string_view operation) {
    scheduler_.CancelInvoke(target, operation);
}

bool Engine::IsInvoking(const Component& target, std::string_view operation) const {
    return scheduler_.IsInvoking(target, operation);
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    // A disabled component may still start routines while its object is active. A refusal returns
    // an empty handle.
    if (routine && (!owner.gameObject().activeInHierarchy() || owner.destroyed_)) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner.gameObject().name +
                   "' is inactive!");
        return {};
    }
    return scheduler_.StartRoutine(owner, std::move(routine));
}

void Engine::StopRoutine(RoutineHandle handle) { scheduler_.StopRoutine(handle); }
void Engine::StopRoutinesOf(const Component& owner) { scheduler_.StopRoutinesOf(owner); }
bool Engine::IsRunning(RoutineHandle handle) const { return scheduler_.IsRunning(handle); }

}  // namespace engine
