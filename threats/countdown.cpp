/*
 * The counting shared by the clocks: takes a stored time, lowers it by each frame's time, splits
 * it into parts and writes the labels, and can measure the real time since a saved date. timeCount
 * is the value that counts; Derive recomputes the parts from it.
 */
#include "threats/countdown.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/cut_scen_manager.h"
#include "game/game_controller.h"
#include "game/game_manager.h"
#include "game/house_clocks.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"

namespace {
// 0001-01-01 to 1970-01-01 in ticks.
constexpr Countdown::Ticks kUnixEpoch{621'355'968'000'000'000};
// The two top bits of the binary form say which clock it came from.
constexpr std::int64_t kTicksMask = (std::int64_t(1) << 62) - 1;

// Masking drops the two kind bits and keeps the ticks since year 1; taking off the epoch moves
// them to the system clock's start.
Countdown::Date FromBinary(std::int64_t binary) {
    return Countdown::Date(Countdown::Ticks(binary & kTicksMask) - kUnixEpoch);
}
}  // namespace

// The factor only tells whether the mode is known and is not applied here. With an unknown mode
// timeCount keeps its old value.
void Countdown::StartFrom(float stored) {
    const std::string& mode = SaveData::Instance().Modes;
    if (HouseClocks::ModeFactor(mode))
        timeCount = stored;
    else
        engine::Log::Warning(std::string(typeName()) + ": mode \"" + engine::Log::Printable(mode) +
                             "\" is none of Practice, Easy, Normal, Hard; the time is not set");
}

std::string Countdown::TwoDigits(float value) {
    // An edited save can hold any float; the label shows what it can print.
    constexpr float kLargest = 99999.0f;
    // Has to come before the clamp, which lets NaN through. 7 gives "07" and -5 gives "-05".
    if (std::isnan(value)) value = 0.0f;
    const long long n = std::llround(std::clamp(value, -kLargest, kLargest));
    std::string digits = std::to_string(std::llabs(n));
    if (digits.size() < 2) digits.insert(0, "0");
    return (n < 0 ? "-" : "") + digits;
}

void Countdown::EnterHouse() {
    if (HouseClocks::Enter(SaveData::Instance(), GameManager::Instance().CurrentLevel)) SaveLoad::SaveProgress();
}

void Countdown::FindCutScene() { cutScene_ = gameObject().scene()->FindObjectOfType<CutScenManager>(); }

// A missing cut scene or controller does not hold the clock.
bool Countdown::Held() const {
    const auto* controller = GameController::instance;
    return (cutScene_ && cutScene_->playing()) || (controller && controller->ClocksHeld());
}

void Countdown::CountFrame(std::string_view caption) {
    timeCount -= engine::Time::deltaTime();
    Derive(true);
    if (timerText) timerText->text = std::string(caption) + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    if (DaysText) DaysText->text = "Days : " + TwoDigits(days);
}

// Minutes are the total, not the rest of the hour: 3725 seconds give 5 seconds, 62 minutes and
// hour 1, shown as "62:05".
void Countdown::Derive(bool withDays) {
    seconds = std::floor(std::fmod(timeCount, 60.0f));
    minutes = std::floor(timeCount / 60.0f);
    hour = std::floor(minutes / 60.0f);
    if (withDays) days = std::floor(hour / 24.0f);
}

float Countdown::SecondsSinceStoredDate(std::string_view key) {
    const std::string text = engine::PlayerPrefs::GetString(key, "1");
    std::int64_t binary = 1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // Text such as "12x" parses as 12 without an error, so the end is checked too, and the value
    // is set back to 1.
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Error("Preference \"" + std::string(key) + "\" holds \"" + engine::Log::Printable(text) +
                           "\", not a date; taken as 1");
        binary = 1;
    }
    currentdate = std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
    differance = currentdate - FromBinary(binary);
    // A missing key also counts as 1, a moment in year 1, so the result is then over sixty billion
    // seconds.
    return std::chrono::duration<float>(differance).count();
}

void Countdown::ReflectLabels(engine::Fields& f) {
    f("timerText", timerText);
    f("DaysText", DaysText);
}
