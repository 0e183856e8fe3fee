/*
 * Turns what a routine awaits into a Wait record in its promise. Each await_transform replaces the
 * record and suspends the coroutine unconditionally, so whoever resumes it must first judge from
 * the record whether the wait is over.
 */
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {
Routine::Wait Make(Routine::Wait::Kind kind) {
    Routine::Wait w;
    w.kind = kind;
    w.frame = Engine::current().frameCount();
    return w;
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing is the way to get at the current exception's type. Returning normally then
        // ends the routine without passing the exception to its resumer.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine stopped on an exception: ") + e.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Make(Wait::Kind::Seconds);
    // The deadline is absolute: 2.5 seconds awaited at time 10 gives 12.5. The realtime form
    // measures on the unscaled clock instead.
    wait.until = Engine::current().time() + double(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Make(Wait::Kind::Realtime);
    wait.until = Engine::current().unscaledTime() + double(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Make(Wait::Kind::Frame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Make(Wait::Kind::Until);
    wait.condition = std::move(w.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForRoutine w) {
    wait = Make(Wait::Kind::Routine);
    wait.routine = w.routine;
    return {};
}

}  // namespace engine
