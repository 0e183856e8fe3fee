#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ads/ad_sdk.h"

namespace Vendrelis {

// How the local ad network answers one slot identifier.
struct SlotFill {
    bool fills = false;
    int frames = 1;  // frames until the answer; -1: it never answers
    std::string error = "No fill.";
    std::string response = "Local network: no ad for this slot.";
    std::string picture;     // content path of the creative
    std::string link;        // opened when the creative is tapped
    float countdown = 5.0f;  // rewarded videos: seconds until the reward
    Sdk::Reward reward{"ExtraTime", 1.0};
    // Frequency caps, in seconds of play: no fill so early in the player's
    // first session, nor so soon after this slot's last ad was shown.
    float firstSessionDelay = 0.0f;
    float minInterval = 0.0f;

    // Fails every request, saying why in its response information.
    static SlotFill Failing(std::string response) {
        SlotFill fill;
        fill.response = std::move(response);
        return fill;
    }
};

// The local ad network's fill table (content/ads/fill_table.json): the
// adapters its initialisation reports and, per slot identifier, what a
// request gets. Slots it does not list fail.
struct FillTable {
    Sdk::InitializationStatus adapters;
    int initFrames = 1;
    std::map<std::string, SlotFill> slots;
    SlotFill unlisted = SlotFill::Failing("Local network: the slot is not in the fill table.");

    const SlotFill& For(const std::string& adUnitId) const;

    // A missing or damaged file, or a damaged entry, gives an error line
    // naming it; what cannot be read fails every request it would answer.
    static FillTable Read(const std::filesystem::path& file);
    static FillTable Parse(const std::string& text, const std::string& origin);
    static std::filesystem::path DefaultPath();
};

}  // namespace Vendrelis
