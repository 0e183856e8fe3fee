/*
 * Turns each step's overlapping pairs into entries and exits by comparing them with the pairs kept
 * from the step before.
 */
#include "engine/physics/trigger_tracker.h"

#include <algorithm>
#include <iterator>

namespace engine {

TriggerTracker::Changes TriggerTracker::Update(std::vector<Pair> overlapping) {
    // set_difference needs both lists sorted: with {1, 2} kept and {1, 2}, {1, 3} arriving, only
    // {1, 3} enters.
    std::sort(overlapping.begin(), overlapping.end());
    overlapping.erase(std::unique(overlapping.begin(), overlapping.end()), overlapping.end());
    Changes changes;
    std::set_difference(overlapping.begin(), overlapping.end(), current_.begin(), current_.end(),
                        std::back_inserter(changes.entered));
    std::set_difference(current_.begin(), current_.end(), overlapping.begin(), overlapping.end(),
                        std::back_inserter(changes.exited));
    current_ = std::move(overlapping);
    return changes;
}

void TriggerTracker::Forget(std::uint64_t id) {
    std::erase_if(current_, [id](const Pair& p) { return p.a == id || p.b == id; });
}

}  // namespace engine
