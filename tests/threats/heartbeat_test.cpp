/*
 * Attaches a heart to a running house countdown and judges it by the audio backend's history of
 * started clips: when each heartbeat began and how loud it was. StartWith has to come first, since
 * it starts the house and creates the heart that the tests query. One test follows the last minute
 * to its end, with bounds on rate and volume along the way. The other checks that a standing clock
 * or a won house silences the heart, and that a resumed clock wakes it.
 */
#include "threats/heartbeat.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/time.h"
#include "game/game_manager.h"
#include "tests/threats/threat_scene.h"

namespace threat_test {
namespace {

struct Beat {
    double at;
    float volume;
};

class HeartbeatTest : public ThreatTest {
protected:
    // The house with `seconds` left and a heart listening to its countdown.
    void StartWith(float seconds) {
        Start({.houseTime = seconds});
        auto* object = scene().CreateObject("Heart");
        heart_ = object->AddComponent<Heartbeat>();
        heart_->Countdown = &timers();
    }
    std::vector<Beat> Beats() {
        // The cast is to a reference, so running on another backend throws std::bad_cast instead
        // of passing for a silent heart.
        auto& backend = dynamic_cast<engine::NullAudioBackend&>(engine->GetSystem<engine::AudioSystem>().backend());
        std::vector<Beat> beats;
        for (const auto& r : backend.history())
            if (r.clip == "heartbeat") beats.push_back({r.started, r.params.volume});
        return beats;
    }
    // Runs until the countdown has that many seconds left.
    void RunTo(float left) {
        // The cap of two minutes at 60 frames a second ends the loop if the countdown stands
        // still.
        for (int i = 0; i < 60 * 120 && timers().timeCount > left; ++i) Frames(1);
    }
    Heartbeat* heart_ = nullptr;
};

TEST_F(HeartbeatTest, BeginsInTheLastMinuteAndRisesInRateAndVolume) {
    StartWith(64.0f);
    RunTo(61.0f);
    EXPECT_TRUE(Beats().empty()) << "time enough: no heartbeat";

    RunTo(59.5f);
    int silentFrames = 0;  // a caption shows while the clip plays: no gaps between beats
    for (int i = 0; i < 60 * 9; ++i, Frames(1))
        if (!engine->GetSystem<engine::AudioSystem>().IsPlayingClip("heartbeat")) ++silentFrames;
    EXPECT_EQ(silentFrames, 0);
    RunTo(50.0f);
    std::vector<Beat> early = Beats();
    ASSERT_GE(early.size(), 5u);
    EXPECT_NEAR(early.front().at - engine::Time::unscaledTime(), -10.0, 0.1) << "it begins at 60 s";
    RunTo(1.0f);
    std::vector<Beat> all = Beats();
    // At least five beats were asserted above and the history has only grown, so stepping back
    // four from the end stays in range.
    std::vector<Beat> late(all.end() - 4, all.end());
    const double earlyGap = early[1].at - early[0].at, lateGap = late[3].at - late[2].at;
    EXPECT_NEAR(earlyGap, 0.85, 0.05);
    EXPECT_LT(lateGap, 0.45);
    EXPECT_NEAR(early[0].volume, 0.2f, 0.02f);
    EXPECT_GT(late[3].volume, 0.75f);
    for (size_t i = 2; i < all.size(); ++i) {
        EXPECT_LE(all[i].at - all[i - 1].at, all[i - 1].at - all[i - 2].at + 1e-3) << "never slower again";
        EXPECT_GE(all[i].volume, all[i - 1].volume) << "never softer again";
    }

    RunOut();
    Seconds(3.0f);  // the time is over: the enemies come, the heart is still
    // Two more beats may fall into the second that was still left when `all` was taken.
    EXPECT_LE(Beats().size(), all.size() + 2);
    const size_t over = Beats().size();
    Seconds(3.0f);
    EXPECT_EQ(Beats().size(), over);
}

TEST_F(HeartbeatTest, StopsWhileTheCountdownStandsAndOnceTheHouseIsWon) {
    StartWith(30.0f);
    Seconds(2.0f);
    ASSERT_TRUE(heart_->beating());
    size_t beats = Beats().size();

    engine::Time::SetTimeScale(0.0f);  // paused
    Seconds(3.0f);
    EXPECT_FALSE(heart_->beating());
    EXPECT_EQ(Beats().size(), beats);
    engine::Time::SetTimeScale(1.0f);
    Seconds(2.0f);
    EXPECT_GT(Beats().size(), beats) << "it beats again with the countdown";

    // About 26 s are left here, 30 less two runs of 2 s, so the silence comes from the win and not
    // from expiry.
    GameManager::Instance().Objectives = 0;  // the last objective is done: the house is won
    beats = Beats().size();
    Seconds(3.0f);
    EXPECT_FALSE(heart_->beating());
    EXPECT_EQ(Beats().size(), beats);
}

}  // namespace
}  // namespace threat_test
