#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The collider pairs that overlap, by collider id, and what changed since the
// last look: the pairs that began and the pairs that ended.
class TriggerTracker {
public:
    struct Pair {
        std::uint64_t a, b;  // a < b
        auto operator<=>(const Pair&) const = default;
    };
    struct Changes {
        std::vector<Pair> entered;
        std::vector<Pair> exited;
    };

    static Pair Of(std::uint64_t x, std::uint64_t y) { return x < y ? Pair{x, y} : Pair{y, x}; }

    // Takes this step's overlaps (any order, repeats allowed).
    Changes Update(std::vector<Pair> overlapping);
    // A collider that left the world: its pairs end without an exit.
    void Forget(std::uint64_t id);

private:
    std::vector<Pair> current_;  // sorted
};

}  // namespace engine
