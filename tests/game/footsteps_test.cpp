/*
 * Walks a player over two kinds of ground and judges the footsteps from the backend's history of
 * started sounds. StepScene lays out the ground and the player, the tests push the stick through
 * walker(), and Steps() turns the history into clips, volumes, pitches and start times. Expected
 * counts and times follow from the walk speed of 3 and the stride of 0.75.
 */
#include "game/footsteps.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/control/first_person_controller.h"
#include "engine/core/time.h"
#include "tests/support/engine_fixture.h"

namespace {
using nlohmann::json;

// The box is 0.2 high and centred at -0.1, so its top is at 0. It is 20 long: z -10 covers -20 to
// 0, and z 10 covers 0 to 20. Without a tag the ground gets the default Clips.
json Ground(const std::string& name, float z, const char* tag) {
    json o = {{"name", name},
              {"position", {0, -0.1, z}},
              {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {10, 0.2, 20}}}}}}}};
    if (tag) o["tag"] = tag;
    return o;
}

// Boards for z < 0, a yard tagged "Earth" beyond; the player starts on the
// boards facing the yard, its pivot at the feet as in the houses.
json StepScene() {
    json steps = {{"Clips", {"footsteps_wood_1", "footsteps_wood_2", "footsteps_wood_3"}},
                  {"Surfaces", {{{"Tag", "Earth"}, {"Clips", {"footsteps_earth_1", "footsteps_earth_2"}}}}},
                  {"StrideLength", 0.75}};
    json player = {{"name", "Player"},
                   {"position", {0, 0.05, -6}},
                   {"components",
                    {{{"type", "CharacterController"}, {"fields", {{"center", {0, 1, 0}}, {"radius", 0.4}}}},
                     {{"type", "FirstPersonController"}, {"fields", {{"walkSpeed", 3.0}}}},
                     {{"type", "Footsteps"}, {"fields", steps}}}}};
    return {{"objects", {Ground("Boards", -10, nullptr), Ground("Yard", 10, "Earth"), player}}};
}

struct Step {
    std::string clip;
    float volume;
    float pitch;
    double at;
};

class FootstepsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        OpenJson(StepScene());
        Frames(10);  // settled on the ground
    }
    engine::FirstPersonController& walker() {
        return *Object("/Player")->GetComponent<engine::FirstPersonController>();
    }
    // The history covers the whole run, so a test that wants one walk must drop the steps made
    // before it.
    std::vector<Step> Steps() {
        auto& backend = dynamic_cast<engine::NullAudioBackend&>(engine->GetSystem<engine::AudioSystem>().backend());
        std::vector<Step> steps;
        for (const auto& r : backend.history()) steps.push_back({r.clip, r.params.volume, r.params.pitch, r.started});
        return steps;
    }
    float PlayerZ() { return Object("/Player")->transform().position().z; }
};

TEST_F(FootstepsTest, StandingIsSilentAndWalkingStepsOncePerStride) {
    Seconds(3.0f);
    EXPECT_TRUE(Steps().empty()) << "no steps while standing";

    struct Case {
        float stick;
        float seconds;
    };
    // Full stick for 3 s covers about 9, so floor(8.625 / 0.75) + 1 = 12 steps, 0.25 s apart. Half
    // stick covers about 4.5 and gives 6 steps, 0.5 s apart.
    for (auto c : {Case{1.0f, 3.0f}, Case{0.5f, 3.0f}}) {
        SCOPED_TRACE(c.stick);
        const size_t before = Steps().size();
        const float from = PlayerZ();
        walker().moveInput = {0.0f, c.stick};
        Seconds(c.seconds);
        walker().moveInput = {0.0f, 0.0f};
        const float walked = PlayerZ() - from;
        std::vector<Step> steps = Steps();
        steps.erase(steps.begin(), steps.begin() + long(before));
        // One step half a stride in, then one for every stride.
        EXPECT_NEAR(double(steps.size()), std::floor((walked - 0.375) / 0.75) + 1, 1.0);
        ASSERT_GE(steps.size(), 3u);
        const double cadence = 0.75 / (3.0 * c.stick);
        for (size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i].at - steps[i - 1].at, cadence, 0.05);
        // Twice the slower cadence, so a step that still came after the stop would be caught.
        Seconds(1.0f);
        EXPECT_EQ(Steps().size(), before + steps.size()) << "they stop with the walk";
    }
}

TEST_F(FootstepsTest, TheGroundUnderfootChoosesTheStepsAndTheyVary) {
    const double start = engine::Time::unscaledTime();
    walker().moveInput = {0.0f, 1.0f};
    Seconds(4.0f);  // from z -6 over the boards into the yard at z 0
    ASSERT_GT(PlayerZ(), 4.0f);
    const std::set<std::string> wood{"footsteps_wood_1", "footsteps_wood_2", "footsteps_wood_3"};
    const std::set<std::string> earth{"footsteps_earth_1", "footsteps_earth_2"};
    std::vector<Step> steps = Steps();
    // Four seconds cover about 12, which is some 16 strides; 12 leaves room for getting up to
    // speed.
    ASSERT_GE(steps.size(), 12u);
    // Six units at 3 per second take 2 s. Steps within 0.1 s of that moment are not judged by
    // surface, since the exact crossing may shift a little.
    const double boundary = start + 6.0 / 3.0;  // when the yard is reached
    std::set<float> volumes, pitches;
    int onWood = 0, onEarth = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].at);
        volumes.insert(steps[i].volume);
        pitches.insert(steps[i].pitch);
        EXPECT_NEAR(steps[i].pitch, 1.0f, 0.041f);
        if (steps[i].at < boundary - 0.1) {
            EXPECT_TRUE(wood.count(steps[i].clip));
            ++onWood;
        } else if (steps[i].at > boundary + 0.1) {
            EXPECT_TRUE(earth.count(steps[i].clip));
            ++onEarth;
        }
        if (i > 0) {
            EXPECT_NE(steps[i].clip, steps[i - 1].clip) << "the same take twice running";
        }
        // The volume may vary by a fifth around 0.35; the bounds, about 0.277 and 0.424, lie just
        // outside that range.
        EXPECT_GT(steps[i].volume, 0.35f * 0.79f);
        EXPECT_LT(steps[i].volume, 0.35f * 1.21f);
    }
    // About eight steps fall on each surface, so six still holds after those near the boundary are
    // left out.
    EXPECT_GE(onWood, 6);
    EXPECT_GE(onEarth, 6);
    EXPECT_GT(volumes.size(), steps.size() / 2) << "each step a little louder or softer";
    EXPECT_GT(pitches.size(), steps.size() / 2) << "and higher or lower";
}

TEST_F(FootstepsTest, InTheAirOrPlacedThereIsNoStep) {
    // A jump of 11 along z would be over 14 strides if it were counted as distance walked.
    Object("/Player")->transform().SetPosition({0.0f, 0.05f, 5.0f});  // a spawn, not a walk
    Frames(2);
    EXPECT_TRUE(Steps().empty());
    // The ground reaches only to x 5 on this side, so at x 30 the player has nothing to land on.
    // Half a second at full stick would otherwise be worth two steps.
    Object("/Player")->transform().SetPosition({30.0f, 5.0f, 0.0f});  // off the ground
    walker().moveInput = {0.0f, 1.0f};
    Seconds(0.5f);
    EXPECT_TRUE(Steps().empty());
}

}  // namespace
