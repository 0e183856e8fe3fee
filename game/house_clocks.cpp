/*
 * Sets the clocks in a SaveData record by the mode's factor when a house is begun, re-entered with
 * its time spent, or retried. Enter and Restart both go through Begin for a house other than
 * StartedHouse; Begin also notes the budget that Restart later puts back. Levels count from 1, the
 * stored times from 0.
 */
#include "game/house_clocks.h"

#include "persistence/save_data.h"

namespace HouseClocks {
namespace {

bool HasHouse(const SaveData& record, int level) { return level >= 1 && level <= int(record.HouseTime.size()); }

// Under a second a house expires in its first frames.
constexpr float kSpent = 1.0f;

void Begin(SaveData& record, int level, float factor) {
    // Must run before StartedHouse is set below, since an unset one marks the record's first
    // house. The budget is noted last so that the note holds the scaled value.
    if (!record.StartedHouse) record.GameTime *= factor;
    record.HouseTime[size_t(level - 1)] *= factor;
    record.StartedHouse = level;
    record.GameTimeAtHouseStart = record.GameTime;
}

}  // namespace

std::optional<float> ModeFactor(const std::string& mode) {
    if (mode == "Practice" || mode == "Easy") return 1.0f;
    if (mode == "Normal") return 0.9f;
    if (mode == "Hard") return 0.75f;
    return std::nullopt;
}

bool Enter(SaveData& record, int level) {
    const auto factor = ModeFactor(record.Modes);
    if (!factor || !HasHouse(record, level)) return false;
    if (record.StartedHouse != level) {
        Begin(record, level, *factor);
        return true;
    }
    if (record.HouseTime[size_t(level - 1)] >= kSpent) return false;
    Restart(record, level);
    return true;
}

void Restart(SaveData& record, int level) {
    if (!HasHouse(record, level)) return;
    // A mode without a factor counts as 1 here, whereas Enter refuses it and leaves the record
    // alone.
    const float factor = ModeFactor(record.Modes).value_or(1.0f);
    if (record.StartedHouse != level) Begin(record, level, factor);
    const size_t house = size_t(level - 1);
    // Worked out from the fixed time, not the running one, so retries do not compound: 600 on Hard
    // gives 450 at each retry.
    record.HouseTime[house] = record.HouseFixedTime[house] * factor;
    record.GameTime = record.GameTimeAtHouseStart.value_or(record.GameTime);
}

}  // namespace HouseClocks
