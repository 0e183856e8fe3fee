#pragma once
#include <cstdint>
#include <unordered_map>

namespace engine {

// Tells which of the things drawn each frame have stood unchanged for a
// while: those the renderer may merge, the rest it draws on their own.
// Each is known by a key and described by a hash of all that it is drawn
// with; any change to the hash makes it restless again at once. A while is
// a second: of game time, or of frames drawn where time stands still (a
// bench), whichever comes first; a door at rest that long rests for longer.
class StillnessTracker {
public:
    static constexpr int kSettleFrames = 60;
    static constexpr double kSettleSeconds = 1.0;

    explicit StillnessTracker(int settleFrames = kSettleFrames, double settleSeconds = kSettleSeconds)
        : settleFrames_(settleFrames), settleSeconds_(settleSeconds) {}

    // This frame's state of one thing drawn at game time `now`; whether it
    // has been the same for a while, this frame included.
    bool Still(const void* key, std::uint64_t state, double now);
    // Forgets what was not seen since the last call, so a thing that comes
    // back (or a new one at the same address) starts restless.
    void EndFrame();
    int tracked() const { return int(entries_.size()); }

private:
    struct Entry {
        std::uint64_t state = 0;
        int sameFrames = 0;
        double since = 0.0;
        bool seen = false;
    };
    int settleFrames_;
    double settleSeconds_;
    std::unordered_map<const void*, Entry> entries_;
};

}  // namespace engine
