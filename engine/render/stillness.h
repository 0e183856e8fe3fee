#pragma once
#include <cstdint>
#include <unordered_map>

namespace engine {

// Tells which of the things drawn each frame have stood unchanged for a
// while: those the renderer may merge, the rest it draws on their own.
// Each is known by a key and described by a hash of all that it is drawn
// with; any change to the hash makes it restless again at once.
class StillnessTracker {
public:
    // About a second of frames: a door at rest for that long rests for a while.
    static constexpr int kSettleFrames = 60;

    explicit StillnessTracker(int settleFrames = kSettleFrames) : settleFrames_(settleFrames) {}

    // This frame's state of one thing drawn; whether it has been the same for
    // the settle frames, this one included.
    bool Still(const void* key, std::uint64_t state);
    // Forgets what was not seen since the last call, so a thing that comes
    // back (or a new one at the same address) starts restless.
    void EndFrame();
    int tracked() const { return int(entries_.size()); }

private:
    struct Entry {
        std::uint64_t state = 0;
        int sameFrames = 0;
        bool seen = false;
    };
    int settleFrames_;
    std::unordered_map<const void*, Entry> entries_;
};

}  // namespace engine
