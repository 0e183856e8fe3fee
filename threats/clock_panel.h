#pragma once
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/text.h"
#include "threats/game_timer.h"
#include "threats/house_timers.h"

// The HUD's clocks stood together in one small panel, top to bottom: the
// house's time limit (timed houses only), the house countdown and the game
// budget, each under a caption saying what it counts. The clock that will run
// out first is drawn largest; a days line shows only while a day or more
// remains. The clocks write their own labels; this only lays them out.
class ClockPanel : public engine::Component {
    HF_COMPONENT(ClockPanel)
public:
    HouseTimers* houseClock = nullptr;
    Timer* gameClock = nullptr;
    engine::Text* limitCaption = nullptr;
    engine::Text* houseCaption = nullptr;
    engine::Text* gameCaption = nullptr;
    float largeSize = 38.0f;
    float smallSize = 26.0f;

    // After the clocks have counted this frame.
    void LateUpdate() override;

    void Reflect(engine::Fields& f) override {
        f("houseClock", houseClock);
        f("gameClock", gameClock);
        f("limitCaption", limitCaption);
        f("houseCaption", houseCaption);
        f("gameCaption", gameCaption);
        f("largeSize", largeSize, {1, 200});
        f("smallSize", smallSize, {1, 200});
    }
};
