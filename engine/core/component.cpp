/*
 * Lets a component switch itself on and off, run operations by name, and start timed invocations
 * and routines. Apart from the enabled flag and the operation lookup, the calls hand the component
 * to the current Engine, which owns the scheduler, so they need an engine to exist.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

namespace {
bool InLiveScene(const Component& c) {
    GameObject& o = c.gameObject();
    return o.scene() && o.scene()->live() && Engine::exists();
}
}  // namespace

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Only the flag is stored while the component has no owner or its scene is not live. The owner
    // test comes first because InLiveScene dereferences it.
    if (owner_ && InLiveScene(*this)) Engine::current().RefreshComponent(*this);
}

bool Component::CallOperation(std::string_view name, const OperationArg& arg) {
    const OperationTable::Call* call = operations().Find(name);
    if (!call) {
        Log::Error(std::string(typeName()) + " on \"" + owner_->path() + "\" has no operation named \"" +
                   std::string(name) + "\"");
        return false;
    }
    (*call)(*this, arg);
    // True means the name was found; an exception from the operation goes through to the caller.
    return true;
}

void Component::Invoke(std::string_view operation, float delay) {
    Engine::current().Invoke(*this, operation, delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float period) {
    // A period of 0 becomes -1, the value Invoke passes for a single call.
    if (period <= 0.0f) {
        Log::Error("InvokeRepeating of \"" + std::string(operation) + "\" on " + std::string(typeName()) +
                   " needs a period above 0; invoking it once");
        period = -1.0f;
    }
    Engine::current().Invoke(*this, operation, delay, period);
}

void Component::CancelInvoke() { Engine::current().CancelInvoke(*this, {}); }
void Component::CancelInvoke(std::string_view operation) {
    // An empty name is ignored; passed on, it would be the same request as CancelInvoke() without
    // a name.
    if (!operation.empty()) Engine::current().CancelInvoke(*this, operation);
}
bool Component::IsInvoking() const { return Engine::current().IsInvoking(*this, {}); }
bool Component::IsInvoking(std::string_view operation) const {
    return !operation.empty() && Engine::current().IsInvoking(*this, operation);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Engine::current().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) {
    if (handle) Engine::current().StopRoutine(handle);
}
void Component::StopAllCoroutines() { Engine::current().StopRoutinesOf(*this); }

}  // namespace engine
