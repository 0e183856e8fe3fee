/*
 * A mutex-guarded queue of callbacks: Post fills it, Drain takes it whole and runs it.
 */
#include "ads/main_thread_events.h"

#include <mutex>
#include <vector>

namespace Vendrelis::MainThreadEvents {
namespace {
std::mutex guard;
std::vector<std::function<void()>> pending;
}  // namespace

void Post(std::function<void()> event) {
    std::lock_guard lock(guard);
    pending.push_back(std::move(event));
}

void Drain() {
    std::vector<std::function<void()>> events;
    {
        std::lock_guard lock(guard);
        // Events run after the lock is released, so one may call Post without deadlocking.
        events.swap(pending);
    }
    for (auto& event : events) event();
}

void Clear() {
    std::lock_guard lock(guard);
    pending.clear();
}

}  // namespace Vendrelis::MainThreadEvents
