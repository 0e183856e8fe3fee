/*
 * Measures for each key how long its state has stayed the same, by frames and by time; EndFrame
 * must follow a frame's Still calls, since it opens the next count and drops keys not seen.
 */
#include "engine/render/stillness.h"

namespace engine {

bool StillnessTracker::Still(const void* key, std::uint64_t state, double now) {
    auto [it, added] = entries_.try_emplace(key);
    Entry& entry = it->second;
    if (added || entry.state != state) {
        entry.state = state;
        entry.sameFrames = 0;
        entry.since = now;
    }
    // Only a key's first call in a frame counts, so drawing a thing twice does not settle it
    // sooner.
    if (!entry.seen && entry.sameFrames < settleFrames_) ++entry.sameFrames;
    entry.seen = true;
    return entry.sameFrames >= settleFrames_ || now - entry.since >= settleSeconds_;
}

void StillnessTracker::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.seen) {
            it = entries_.erase(it);
            continue;
        }
        it->second.seen = false;
        ++it;
    }
}

}  // namespace engine
