/*
 * Holds timed operation calls and coroutines, and advances the due ones when FireInvocations and
 * ResumeRoutines are called. Component code run from those passes may call back in to start,
 * cancel or stop things, so cancelling and stopping only mark entries, and the end of each pass
 * erases them. A slot owns its coroutine frame from StartRoutine until the routine ends, is
 * stopped or is cleared.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine_internal.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// Bounds the catch-up loop: a period of 0 leaves the due time unchanged, so such an invocation
// would otherwise fire forever within one frame.
constexpr int kMaxInvocationsPerFrame = 10000;
}  // namespace

using internal::Guarded;

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    // A finished slot has an empty handle because its frame is already destroyed, and destroying
    // it twice is undefined.
    for (auto& slot : routines_)
        if (slot->frame) slot->frame.destroy();
    routines_.clear();
}

void Scheduler::Forget(const Component& c) {
    for (auto& inv : invocations_)
        if (inv.target == &c) inv.cancelled = true;
    StopRoutinesOf(c);
}

// ---------------------------------------------------------------- invocations

void Scheduler::Invoke(Component& target, std::string_view operation, double due, float period) {
    // An unknown name is reported when it is scheduled rather than when it falls due. The due time
    // is absolute, on the same clock as the now given to FireInvocations.
    if (!target.operations().Find(operation)) {
        Log::Error(std::string(target.typeName()) + " on \"" + target.gameObject().path() +
                   "\" has no operation named \"" + std::string(operation) + "\" to invoke");
        return;
    }
    invocations_.push_back({&target, std::string(operation), due, period});
}

void Scheduler::CancelInvoke(const Component& target, std::string_view operation) {
    // An empty operation name matches every invocation of the target.
    for (auto& inv : invocations_)
        if (inv.target == &target && (operation.empty() || inv.operation == operation)) inv.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& target, std::string_view operation) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
        return !inv.cancelled && inv.target == &target && (operation.empty() || inv.operation == operation);
    });
}

void Scheduler::FireInvocations(double now) {
    int fired = 0;
    // The count is fixed up front, so invocations added during the pass wait for the next one. A
    // late frame catches up: due 1.0 with period 0.5 at now 2.1 fires for 1.0, 1.5 and 2.0,
    // leaving due at 2.5.
    for (size_t i = 0, n = invocations_.size(); i < n; ++i) {
        // Index access: an invoked operation may schedule more.
        while (!invocations_[i].cancelled && invocations_[i].due <= now + 1e-6) {
            if (++fired > kMaxInvocationsPerFrame) {
                Log::Error("More than " + std::to_string(kMaxInvocationsPerFrame) +
                           " timed invocations fell due in one frame; the rest wait for the next frame");
                // Leaves both loops but still erases the cancelled entries. The entry that hit the
                // cap has not been advanced, so it is still due next time.
                goto done;
            }
            Component* target = invocations_[i].target;
            // Copied because the operation may schedule more, and a growing vector would move the
            // string during the call.
            std::string operation = invocations_[i].operation;
            // Updated before the call, so a one-shot no longer counts as invoking inside its own
            // operation, and a repeating one can cancel itself.
            if (invocations_[i].period < 0.0f)
                invocations_[i].cancelled = true;
            else
                invocations_[i].due += double(invocations_[i].period);
            Guarded(*target, operation.c_str(), [&] { target->CallOperation(operation); });
        }
    }
done:
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
}

// ---------------------------------------------------------------- routines

RoutineHandle Scheduler::StartRoutine(Component& owner, Routine routine) {
    if (!routine) return {};
    auto slot = std::make_unique<RoutineSlot>();
    slot->handle = RoutineHandle{nextRoutine_++};
    slot->owner = &owner;
    // Takes the frame over from the Routine, whose destructor would otherwise destroy it.
    slot->frame = routine.Release();
    // Refers to the heap slot, not the vector element, so it stays valid if the routine starts
    // others and the vector grows.
    RoutineSlot& ref = *slot;
    routines_.push_back(std::move(slot));
    ResumeRoutine(ref);
    return ref.handle;
}

void Scheduler::ResumeRoutine(RoutineSlot& slot) {
    // While this is set, StopRoutine only marks the slot, since destroying a coroutine that is
    // executing is undefined. The check after resume then frees the frame of a routine that
    // stopped itself.
    slot.running = true;
    slot.frame.resume();
    slot.running = false;
    if (slot.frame.done() || slot.finished) {
        slot.frame.destroy();
        slot.frame = {};
        slot.finished = true;
    }
}

bool Scheduler::Ready(const RoutineSlot& slot, const FrameClock& clock) const {
    const Routine::Wait& w = slot.frame.promise().wait;
    // A wait begun in frame 12 is first considered in frame 13, even one of 0 seconds.
    if (w.frame >= clock.frame) return false;
    switch (w.kind) {
        case Routine::Wait::Kind::None:
        case Routine::Wait::Kind::Frame:
            return true;
        case Routine::Wait::Kind::Seconds:
            // The small tolerance keeps floating-point rounding from delaying the routine by a
            // frame.
            return clock.time >= w.until - 1e-6;
        case Routine::Wait::Kind::Realtime:
            return clock.unscaledTime >= w.until - 1e-6;
        case Routine::Wait::Kind::Until:
            return !w.condition || w.condition();
        case Routine::Wait::Kind::Routine:
            // An erased slot counts as finished, and so does a default handle, since ids start at
            // 1.
            return !IsRunning(w.routine);
    }
    return true;
}

void Scheduler::ResumeRoutines(const FrameClock& clock) {
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineSlot& slot = *routines_[i];
        if (!slot.finished && Ready(slot, clock)) ResumeRoutine(slot);
    }
    // A slot still running further up the stack is kept, because ResumeRoutine writes to it after
    // the resume returns.
    std::erase_if(routines_, [](auto& slot) { return slot->finished && !slot->running; });
}

void Scheduler::StopRoutine(RoutineHandle handle) {
    for (auto& slot : routines_)
        if (slot->handle == handle && !slot->finished) {
            slot->finished = true;
            if (!slot->running) {  // a running routine is ended when it next waits
                slot->frame.destroy();
                slot->frame = {};
            }
        }
}

void Scheduler::StopRoutinesOf(const Component& owner) {
    for (auto& slot : routines_)
        if (slot->owner == &owner) StopRoutine(slot->handle);
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](auto& slot) { return slot->handle == handle && !slot->finished; });
}

}  // namespace engine
