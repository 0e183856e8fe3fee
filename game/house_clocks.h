#pragma once
#include <optional>
#include <string>

class SaveData;

// The house clock and the game budget as the progress record keeps them.
// The mode's factor is applied once, when a clock is set, so restarts and
// retries never shorten it again; a house begun again gets back the clocks it
// began with.
namespace HouseClocks {

// The factor of a mode; none for a mode that is not one of the four.
std::optional<float> ModeFactor(const std::string& mode);

// At a scene start, and when a won house leads on: a house not begun yet
// begins (its stored time, and on the record's first house the budget, take
// the mode's factor); a house whose time was spent starts again. False when
// the record did not change.
bool Enter(SaveData& record, int level);

// Retry: the house from its full time, the budget as it stood when the house
// began.
void Restart(SaveData& record, int level);

}  // namespace HouseClocks
