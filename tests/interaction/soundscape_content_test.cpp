/*
 * Checks the sounds of the authored gameplay scene through the clip history that the null audio
 * backend keeps. A test notes the length of the history, makes something move, then reads just the
 * clips started after that point, so earlier sounds do not count. Clip names are compared by
 * prefix, since creaks and footsteps hold lists of clips. The last test moves nothing: it compares
 * the clip list and group of the ducking with the audio sources placed in the scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/control/first_person_controller.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/cut_scen_manager.h"
#include "game/ducking.h"
#include "game/footsteps.h"
#include "game/game_manager.h"
#include "interaction/creak.h"
#include "interaction/door_controller.h"
#include "interaction/open_close_controller.h"
#include "interaction/openable_controller.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "tests/interaction/gameplay_scene_fixture.h"
#include "threats/heartbeat.h"
#include "threats/house_timers.h"

namespace {
using engine::GameObject;

// What the player hears of the authored houses besides the story.
class SoundscapeContentTest : public interact_test::GameplaySceneTest {
protected:
    engine::NullAudioBackend& backend() {
        // A cast to a reference throws std::bad_cast if the audio system runs on another backend,
        // so the test fails at once.
        return dynamic_cast<engine::NullAudioBackend&>(engine->GetSystem<engine::AudioSystem>().backend());
    }
    // The clips started since `from` (an index into the history), in order.
    std::vector<std::string> StartedSince(size_t from) {
        // A `from` equal to the size of the history gives an empty list, which is how a silent
        // movement shows up.
        std::vector<std::string> clips;
        const auto& history = backend().history();
        for (size_t i = from; i < history.size(); ++i) clips.push_back(history[i].clip);
        return clips;
    }
    // An empty list counts as a failure, so a component that has lost its clips cannot pass for
    // want of anything to check.
    static bool AllLoad(const std::vector<std::string>& clips) {
        for (const auto& clip : clips)
            if (!engine::AudioSystem::Current().Clip(clip)) return false;
        return !clips.empty();
    }
};

// With a start position of 0, rfind can match at the very beginning and nowhere else, so it does
// not search the rest of the text.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

TEST_F(SoundscapeContentTest, EveryDoorDrawerAndCabinetCreaksOnceEachTimeItMoves) {
    // A failed ASSERT leaves just this lambda, so a mover without a Creak is reported and the
    // loops below go on to the next one. The second pass catches a creak that plays the first time
    // and then stays silent.
    auto moves = [&](engine::Component& mover, const std::function<void()>& move, const char* clipPrefix) {
        SCOPED_TRACE(mover.gameObject().path());
        auto* creak = mover.GetComponent<Creak>();
        ASSERT_NE(creak, nullptr);
        EXPECT_TRUE(AllLoad(creak->Clips));
        for (int i = 0; i < 2; ++i) {
            const size_t before = backend().history().size();
            move();
            std::vector<std::string> started = StartedSince(before);
            ASSERT_EQ(started.size(), 1u) << "one creak a movement";
            EXPECT_TRUE(StartsWith(started[0], clipPrefix)) << started[0];
            EXPECT_FALSE(backend().history().back().params.loop);
        }
    };
    for (auto* door : scene().FindObjectsOfType<DoorController>(true)) {
        // The flag is static and so shared by the doors. It is cleared once for each door, not
        // between its two movements.
        Interact::DoorSoundEnable = false;
        moves(
            *door, [door] { door->RotateDoorCloseRight(); }, "door_creak_");
    }
    for (auto* drawer : scene().FindObjectsOfType<OpenableController>(true))
        moves(
            *drawer, [drawer] { drawer->Execute(); }, "drawer_creak_");
    for (auto* cabinet : scene().FindObjectsOfType<OpenCloseController>(true))
        moves(
            *cabinet, [cabinet] { cabinet->Execute(); }, "door_creak_");
    // Creaks must not loop, so two seconds after the last movement none may still be among the
    // playing voices.
    Seconds(2.0f);
    for (const auto* voice : backend().playing())
        EXPECT_FALSE(StartsWith(voice->clip, "door_creak_") || StartsWith(voice->clip, "drawer_creak_")) << voice->clip;
}

// House 1 as a saved game past the opening cutscene, its player at the entrance.
class FirstHouseTest : public SoundscapeContentTest {
protected:
    // The level is saved and the cutscene marked as shown before the scene opens, so its
    // components find both in place when they start. This replaces the SetUp of the base fixture
    // and does not call it.
    void SetUp() override {
        SaveData::Instance().Level = 1;
        SaveLoad::SaveProgress();
        CutScenManager::CutSceneShowed = true;
        ASSERT_TRUE(OpenFile("GamePlay"));
        Frames(10);
    }
};

// Walking in from the entrance through the open front door: earth on the
// yard, then boards.
TEST_F(FirstHouseTest, StepsOnTheYardThenOnTheBoardsOfTheHouse) {
    GameObject* player = Object("/Player1");
    ASSERT_TRUE(player && player->activeInHierarchy());
    auto* steps = player->GetComponent<Footsteps>();
    ASSERT_NE(steps, nullptr);
    EXPECT_TRUE(AllLoad(steps->Clips));
    ASSERT_EQ(steps->Surfaces.size(), 1u);
    EXPECT_TRUE(AllLoad(steps->Surfaces[0].Clips));
    ASSERT_LT(player->transform().position().z, -10.0f) << "at the entrance";
    // The identity rotation faces +z here, so walking forward raises z from below -10 to above -3.
    player->transform().SetRotation(glm::quat(1, 0, 0, 0));  // facing the house
    const size_t before = backend().history().size();
    // The input stays set for the whole five seconds. The two position checks need more than 7
    // units of travel, so an average above 1.4 units a second.
    player->GetComponent<engine::FirstPersonController>()->moveInput = {0.0f, 1.0f};
    Seconds(5.0f);
    ASSERT_GT(player->transform().position().z, -3.0f) << "walked into the house";
    std::vector<std::string> heard;
    // Other sounds of the scene land in the same history and would break up the order of the
    // steps.
    for (const auto& clip : StartedSince(before))
        if (StartsWith(clip, "footsteps_")) heard.push_back(clip);
    ASSERT_GE(heard.size(), 12u);
    // Counts the leading earth steps. With 12 steps of which 5 are earth it stops at 5, and the
    // other 7 must be wood, so going back to earth fails. If no wood is heard it equals
    // heard.size(), and the last check sees 0.
    size_t firstWood = 0;
    while (firstWood < heard.size() && StartsWith(heard[firstWood], "footsteps_earth_")) ++firstWood;
    EXPECT_GE(firstWood, 3u) << "earth underfoot on the yard";
    for (size_t i = firstWood; i < heard.size(); ++i) EXPECT_TRUE(StartsWith(heard[i], "footsteps_wood_")) << i;
    EXPECT_GE(heard.size() - firstWood, 4u) << "boards in the house";
}

TEST_F(SoundscapeContentTest, TheHeartListensToTheHouseClockAndTheAmbienceMakesWayForTheStory) {
    auto* heart = scene().FindObjectOfType<Heartbeat>();
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->Countdown, scene().FindObjectOfType<HouseTimers>());
    EXPECT_TRUE(AllLoad({heart->Clip}));

    auto* ducking = scene().FindObjectOfType<Ducking>();
    ASSERT_NE(ducking, nullptr);
    EXPECT_TRUE(AllLoad(ducking->Clips));
    const std::set<std::string> story(ducking->Clips.begin(), ducking->Clips.end());
    for (const char* clip : {"door_slam", "scream", "breathing", "hurt_grunt_1"})
        EXPECT_TRUE(story.count(clip)) << clip;
    // What stays under the story is what the ducking lowers.
    for (auto* source : scene().FindObjectsOfType<engine::AudioSource>(true)) {
        // Ambience is decided first, so such a source must be in the ducked group even if its clip
        // is also on the story list. A source that is neither is not checked.
        const bool ambient = source->clip == "wind" || source->clip == "room_tone" || source->GetComponent<Creak>() ||
                             source->GetComponent<Heartbeat>() || source->gameObject().name == "Steps";
        if (ambient) {
            EXPECT_EQ(source->group, ducking->Group) << source->gameObject().path();
        } else if (story.count(source->clip)) {
            // In the lowered group a story clip would be turned down together with the ambience.
            EXPECT_NE(source->group, ducking->Group) << source->gameObject().path();
        }
    }
}

}  // namespace
