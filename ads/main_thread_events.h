#pragma once
#include <functional>

// SDK callbacks may come from any thread; the game hears of them only on the
// main thread, in the order they were posted, when the kit drains them at
// the start of its frame.
namespace Vendrelis::MainThreadEvents {
void Post(std::function<void()> event);
// Main thread only. Events posted while draining wait for the next drain.
void Drain();
void Clear();
}  // namespace Vendrelis::MainThreadEvents
