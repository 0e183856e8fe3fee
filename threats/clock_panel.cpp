/*
 * Lays out up to three clocks as one stack of captions, times and day lines. Each frame LateUpdate
 * gathers the clocks into rows, finds the shown one with the least time left, places the rows
 * downwards with a running top, and last fits the panel's own rectangle around them.
 */
#include "threats/clock_panel.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"

namespace {

// In canvas units from the top left corner.
constexpr float kLeft = 24.0f, kTop = 12.0f, kPad = 8.0f, kWidth = 440.0f;
constexpr float kCaptionHeight = 24.0f, kDaysHeight = 28.0f, kGap = 4.0f, kClockMargin = 8.0f;

// A row left at its defaults stands for a clock that is absent; its null pointers make shown()
// false.
struct Row {
    engine::Text* caption = nullptr;
    engine::Text* clock = nullptr;
    engine::GameObject* holder = nullptr;  // what is shown or hidden with the clock
    engine::Text* days = nullptr;
    float secondsLeft = 0.0f;
    float daysLeft = 0.0f;
    bool shown() const { return caption && clock && holder && holder->activeSelf(); }
};

// Without a clock or its label the whole row is empty, caption included, so LateUpdate leaves that
// caption's visibility alone.
Row CountdownRow(engine::Text* caption, const Countdown* countdown) {
    if (!countdown || !countdown->timerText) return {};
    return {caption,
            countdown->timerText,
            &countdown->timerText->gameObject(),
            countdown->DaysText,
            countdown->timeCount,
            countdown->days};
}

// top grows downwards while canvas y grows upwards, hence the minus. It includes the panel's own
// offset, so it counts from the corner of the parent, not of the panel.
void Place(engine::GameObject& object, float top, float height) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 1.0f};
    rect->anchoredPosition = {kLeft + kPad, -top};
    rect->sizeDelta = {kWidth - 2 * kPad, height};
}

}  // namespace

void ClockPanel::LateUpdate() {
    const GameController* controller = GameController::instance;
    Row limit;
    if (controller)
        limit = {limitCaption,
                 controller->Game_Elements.Timer_txt,
                 controller->Game_Elements.Timer,
                 nullptr,
                 controller->LevelTime,
                 0.0f};
    const std::array<Row, 3> rows{limit, CountdownRow(houseCaption, houseClock), CountdownRow(gameCaption, gameClock)};

    const Row* first = nullptr;
    // On a tie the upper row wins, because only a strictly smaller time replaces it.
    for (const Row& row : rows)
        if (row.shown() && (!first || row.secondsLeft < first->secondsLeft)) first = &row;

    float top = kTop + kPad;
    for (const Row& row : rows) {
        if (row.caption) row.caption->gameObject().SetActive(row.shown());
        if (!row.shown()) continue;
        Place(row.caption->gameObject(), top, kCaptionHeight);
        top += kCaptionHeight;
        const float size = &row == first ? largeSize : smallSize;
        row.clock->fontSize = size;
        // The limit's label fills the panel it shows with.
        Place(*row.holder, top, size + kClockMargin);
        top += size + kClockMargin;
        if (row.days) {
            // A hidden days line takes no height, so the rows below move up.
            const bool aDayOrMore = row.daysLeft >= 1.0f;
            row.days->gameObject().SetActive(aDayOrMore);
            if (aDayOrMore) {
                Place(row.days->gameObject(), top, kDaysHeight);
                top += kDaysHeight;
            }
        }
        top += kGap;
    }
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 1.0f};
        rect->anchoredPosition = {kLeft, -kTop};
        // Takes off the gap after the last row and adds the bottom padding. One row at size 38
        // ends at top = 12 + 8 + 24 + 46 + 4 = 94, giving a height of 86.
        rect->sizeDelta = {kWidth, top - kTop + kPad - kGap};
    }
}
