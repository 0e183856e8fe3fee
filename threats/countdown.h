#pragma once
#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {
class Fields;
class Text;
}  // namespace engine
class CutScenManager;

// What the house timers and the game time counter share: a number of
// seconds counted down every frame and shown as total minutes and seconds,
// with a days label beside it.
class Countdown : public engine::Component {
public:
    // The serialised form of a date: 100-nanosecond ticks since 0001-01-01.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using Date = std::chrono::time_point<std::chrono::system_clock, Ticks>;

    engine::Text* timerText = nullptr;
    engine::Text* DaysText = nullptr;
    float timeCount = 0.0f;
    float days = 0.0f;
    // Above 0 before the first frame, so that it counts.
    float seconds = 0.1f;
    float minutes = 0.1f;
    float hour = 0.1f;
    Date currentdate{};
    Ticks differance{};

    // timeCount from a stored remaining time, which holds the mode's factor
    // already; left as it is, with a warning, for a mode that is none of the four.
    void StartFrom(float stored);
    // "00" formatting: at least two digits, a sign when negative, and no more
    // digits than a clock label holds.
    static std::string TwoDigits(float value);

protected:
    // The display fields of the previous frame still have time in them.
    bool Counting() const { return hour > 0 || minutes > 0 || seconds > 0; }
    // One frame: lowers timeCount by the frame's scaled time and shows it.
    void CountFrame(std::string_view caption);
    // seconds, minutes and hour from timeCount; days as well when asked.
    void Derive(bool withDays);
    // Seconds between now and the date stored under the preference key.
    float SecondsSinceStoredDate(std::string_view key);
    void ReflectLabels(engine::Fields& f);
    // The record's clocks for the house now played: begun once, or begun
    // again when its time was spent.
    static void EnterHouse();
    // Looked up at start: a returning player's clock must not run behind the
    // opening cutscene, which the level waits for as well.
    void FindCutScene();
    // Behind the opening cutscene, a loading cover or the story's end the player cannot play.
    bool Held() const;

private:
    const CutScenManager* cutScene_ = nullptr;
};
