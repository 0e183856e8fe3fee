/*
 * Plays input scripts against a small walking scene and checks both what they do and how they
 * fail. The fixture tests load steps straight into the engine's script system and step frames
 * themselves, so they can look at the player between frames. The run tests write the script to a
 * file and go through the headless runner, where the exit status and the captured log tell the
 * outcome. In both, a failed step shows up as a failure flag or status and as an error in the log.
 */
#include "engine/automation/input_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/runner.h"
#include "engine/control/first_person_controller.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/text.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/walk_scene.h"

namespace {
using engine::InputScript;
using engine::LogLevel;
using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;

// Leaves out y, so a difference in height between the player's origin and the goal does not count:
// (0, 1, 5) and (0, 0, 5) are 0 apart.
float GroundDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Every test gets a fresh fixture and so its own newly opened walk scene; no script or player
// position carries over from one test to the next.
class InputScriptTest : public testing_support::EngineTest {
protected:
    InputScriptTest() { OpenJson(testing_support::WalkScene()); }
    InputScript& script() { return engine->GetSystem<InputScript>(); }
    // An empty string means the steps were accepted. The ASSERT leaves only this helper, so a test
    // whose steps are refused still runs on. Loading also replaces a script that is under way.
    void Load(const char* steps) { ASSERT_EQ(script().Load(json::parse(steps)), ""); }
    // Steps frames until the script has finished; the game time it took.
    float PlayOut(float most) {
        float played = 0.0f;
        // The limit keeps a script that never finishes from hanging the test. The result is then
        // about `most`, so callers pass more than the time they expect.
        while (!script().finished() && played < most) {
            engine->Step(kFrame);
            played += kFrame;
        }
        return played;
    }
    engine::GameObject& player() { return *Object("/Player"); }
    engine::FirstPersonController& controller() { return *player().GetComponent<engine::FirstPersonController>(); }
};

TEST_F(InputScriptTest, WalkToGoesRoundTheWallAtWalkingPaceAndStaysThere) {
    Frames(1);
    Load(R"([{"walkTo": "/Target"}])");
    float widest = 0.0f;
    float played = 0.0f;
    // Steps by hand instead of through PlayOut because the sideways distance has to be sampled on
    // every frame. The 70 s lie above the walk's own 60 s timeout, so a stuck walk ends as a
    // failed script before this loop gives up.
    while (!script().finished() && played < 70.0f) {
        engine->Step(kFrame);
        played += kFrame;
        widest = std::max(widest, std::abs(player().transform().position().x));
    }
    ASSERT_TRUE(script().finished());
    EXPECT_FALSE(script().failed());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    glm::vec3 goal(0, 0, 5);
    EXPECT_LE(GroundDistance(player().transform().position(), goal), InputScript::kArrivalDistance);
    EXPECT_GT(widest, 6.0f) << "round the end of the wall";
    // Round the wall is over 15 units; the controller walks 3 a second.
    EXPECT_GT(played, 15.0f / controller().walkSpeed);
    EXPECT_LT(played, InputScript::kWalkTimeout);

    // A stick still held after arrival would carry the player up to 6 units on in these two
    // seconds, and the distance check would notice.
    Seconds(2.0f);
    EXPECT_LE(GroundDistance(player().transform().position(), goal), InputScript::kArrivalDistance);
    EXPECT_EQ(controller().moveInput, glm::vec2(0.0f));
}

TEST_F(InputScriptTest, AWalkThatCannotArriveFailsAfterItsTimeAndStopsTheScript) {
    Load(R"([{"walkTo": "/Far"}])");
    Seconds(1.0f);
    // Shows that the walk is holding the stick, without which the zero after the next Load would
    // prove nothing.
    EXPECT_NE(controller().moveInput, glm::vec2(0.0f));
    Load(R"([{"wait": 1}])");
    // No frame is stepped since Load, so it is Load itself that must clear the input.
    EXPECT_EQ(controller().moveInput, glm::vec2(0.0f)) << "a new script lets go of the stick";

    Load(R"([{"walkTo": "/Far"}, {"stick": [1, 0]}])");
    // The limit of 70 s leaves the 60 s timeout room to strike first; the time played then shows
    // when it did.
    float played = PlayOut(70.0f);
    EXPECT_TRUE(script().failed());
    EXPECT_NEAR(played, InputScript::kWalkTimeout, 0.1f);
    // Steps are numbered from 0. The text is matched only up to "stopped", so the place where the
    // player got stuck is left open.
    EXPECT_EQ(
        LoggedContaining(LogLevel::Error,
                         "Input script: step 0 (walkTo) did not reach \"/Far\" within 60 s: \"/Player\" stopped "),
        1);
    EXPECT_EQ(engine::Input::moveAxis(), glm::vec2(0.0f)) << "the steps after it are not played";
    EXPECT_EQ(controller().moveInput, glm::vec2(0.0f));

    // A path with no object and one whose object is inactive get the same message. The spelled-out
    // pair in the first entry gives the list its element type, which lets the second use plain
    // braces.
    for (auto [steps, problem] :
         {std::pair{R"([{"walkTo": "/Nowhere"}])",
                    "Input script: step 0 (walkTo) finds no active object at \"/Nowhere\""},
          {R"([{"lookAt": "/Hidden"}])", "Input script: step 0 (lookAt) finds no active object at \"/Hidden\""}}) {
        Load(steps);
        // Paths are looked up when a step plays, not in Load, which accepts both scripts; hence
        // the frame before the checks.
        Frames(1);
        EXPECT_TRUE(script().failed());
        EXPECT_TRUE(Logged(LogLevel::Error, problem));
    }
}

TEST_F(InputScriptTest, LookAtPutsTheTargetsColliderInTheMiddleOfTheView) {
    Frames(1);
    Load(R"([{"lookAt": "/Lamp"}])");
    Frames(1);
    ASSERT_TRUE(script().finished());
    EXPECT_FALSE(script().failed());
    const engine::Transform& view = Object("/Player/Camera")->transform();
    engine::RaycastHit hit;
    // The ray starts at the camera and follows its view, so hitting the lamp proves both that the
    // aim is right and that nothing stands in between.
    ASSERT_TRUE(engine::Physics::Raycast(view.position(), view.forward(), hit));
    EXPECT_EQ(hit.colliderObject(), Object("/Lamp"));
    EXPECT_NEAR(glm::dot(player().transform().up(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f) << "the body stays upright";
}

TEST_F(InputScriptTest, ExpectationsPassOrFailNamingWhatWasSeen) {
    struct Case {
        const char* steps;
        std::string failure;  // empty: all pass
    };
    // All cases share one scene. An inactive object still exists: "/Hidden" passes "active": false
    // but fails "exists": false, while "/Gone" does the opposite.
    for (const Case& c : std::vector<Case>{
             {R"([{"expect": {"log": "door opened"}}])", ""},
             {R"([{"expect": {"log": "door opened"}}, {"expect": {"log": "door opened"}}])",
              "Input script: step 1 (expect) saw no log line containing \"door opened\" among the 0 since the previous "
              "expect"},
             {R"([{"expect": {"log": "window"}}])",
              "Input script: step 0 (expect) saw no log line containing \"window\" among the 1 since the previous "
              "expect"},
             {R"([{"expect": {"path": "/Canvas/Score", "text": "3/5"}}])", ""},
             {R"([{"expect": {"path": "/Canvas/Score", "text": "4/5"}}])",
              "Input script: step 0 (expect) wanted \"/Canvas/Score\" to show \"4/5\", but it shows \"3/5\""},
             {R"([{"expect": {"path": "/Canvas", "text": "3/5"}}])",
              "Input script: step 0 (expect) finds no Text on \"/Canvas\""},
             {R"([{"expect": {"path": "/Canvas", "active": true}}, {"expect": {"path": "/Hidden", "active": false}}])",
              ""},
             {R"([{"expect": {"path": "/Hidden", "active": true}}])",
              "Input script: step 0 (expect) wanted \"/Hidden\" active, but it is inactive"},
             {R"([{"expect": {"path": "/Canvas", "active": false}}])",
              "Input script: step 0 (expect) wanted \"/Canvas\" inactive, but it is active"},
             {R"([{"expect": {"path": "/Gone", "active": false}}])",
              "Input script: step 0 (expect) finds no object at \"/Gone\""},
             {R"([{"expect": {"path": "/Gone", "exists": false}}])", ""},
             {R"([{"expect": {"path": "/Hidden", "exists": false}}])",
              "Input script: step 0 (expect) wanted no object at \"/Hidden\", but one is there"},
             {R"([{"expect": {"path": "/Target", "inView": true}}])",
              "Input script: step 0 (expect) wanted \"/Target\" in view, but it is hidden behind \"/Wall\""},
             {R"([{"expect": {"path": "/Lamp", "inView": true}}])",
              "Input script: step 0 (expect) wanted \"/Lamp\" in view, but it is 53 degrees aside, outside the view"},
             {R"([{"expect": {"path": "/Hidden", "inView": true}}])",
              "Input script: step 0 (expect) wanted \"/Hidden\" in view, but it is inactive"},
             // Turning the player's view last: the cases before it see from the start.
             {R"([{"lookAt": "/Lamp"}, {"expect": {"path": "/Lamp", "inView": true}}])", ""}}) {
        // Without this, a message left by an earlier case could satisfy the check for this one.
        log.Clear();
        Load(c.steps);
        // Logged after Load and before the frame, so it is the one line the first expect can see.
        // That expect uses it up: a second one in the same script finds 0 lines.
        engine::Log::Info("The door opened");
        Frames(1);
        // One frame is enough for scripts of two steps, and a script that failed counts as
        // finished too.
        EXPECT_TRUE(script().finished()) << c.steps;
        EXPECT_EQ(script().failed(), !c.failure.empty()) << c.steps;
        if (!c.failure.empty()) {
            EXPECT_TRUE(Logged(LogLevel::Error, c.failure)) << c.steps;
        }
    }
}

// A headless run of the walk scene in `dir`, playing dir/input.json.
app::Options WalkRun(const testing_support::TempDir& dir, float seconds) {
    // Writes the scene but not the script: the caller must fill input.json before running. The
    // options point into `dir`, which has to outlive the run.
    testing_support::WriteWalkScene(dir.path() / "content");
    app::Options options;
    options.headless = true;
    options.scene = "Walk";
    options.seconds = seconds;
    options.dataDir = dir.path() / "data";
    options.contentDir = dir.path() / "content";
    options.inputScript = dir.path() / "input.json";
    return options;
}

// The runner ends a failed run after that frame with status 1, and a
// script that plays through leaves it at 0.
TEST(InputScriptRunTest, AFailedStepEndsTheRunWithStatusOne) {
    testing_support::TempDir dir;
    app::Options options = WalkRun(dir, 100.0f);
    options.dumpScene = dir.path() / "out.json";
    engine::LogCapture log;
    // Returns null when the dump holds no player, which fails the is_object() check.
    auto player = [&] {
        json dump = json::parse(std::ifstream(options.dumpScene));
        for (auto& object : dump["objects"])
            if (object["path"] == "/Player") return object;
        return json();
    };

    // The walk times out after 60 s, well inside the run's 100, so the status comes from the
    // failed step and not from the run's end.
    std::ofstream(options.inputScript) << R"([{"walkTo": "/Far"}])";
    EXPECT_EQ(app::RunHeadless(options), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(player().is_object()) << "the scene is still dumped";

    // Opening the stream again empties the file, so each run sees only its own steps.
    std::ofstream(options.inputScript) << R"([{"walkTo": "/Target"}, {"expect": {"path": "/Hidden", "active": true}}])";
    options.seconds = 40.0f;
    log.Clear();
    EXPECT_EQ(app::RunHeadless(options), 1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Input script: step 1 (expect) wanted \"/Hidden\" active, but it is inactive"));

    std::ofstream(options.inputScript) << R"([{"walkTo": "/Target"}, {"lookAt": "/Target"}, {"wait": 1}])";
    log.Clear();
    EXPECT_EQ(app::RunHeadless(options), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // A script that quits ends the run there: --seconds is only its upper bound.
    std::ofstream(options.inputScript) << R"([{"wait": 0.5}, {"quit": true}, {"expect": {"log": "never"}}])";
    // That is over 11 days of game time, so the test would not end in reasonable time if the quit
    // were ignored.
    options.seconds = 1e6f;
    log.Clear();
    EXPECT_EQ(app::RunHeadless(options), 0);
    // The last step waits for a line that is not logged; had it played, it would have left an
    // error here.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "no step plays after the quit";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    std::ofstream(options.inputScript) << R"([{"quit": 1}])";
    log.Clear();
    EXPECT_EQ(app::RunHeadless(options), 1);
    // Must be an ASSERT, as back() on an empty list is undefined.
    ASSERT_FALSE(log.entries().empty());
    EXPECT_NE(log.entries().back().text.find("step 0 \"quit\" needs true"), std::string::npos);
}

// The parser and the steps never meet a file nested without bound.
TEST(InputScriptRunTest, AScriptNestedPastTheLimitIsRefused) {
    testing_support::TempDir dir;
    app::Options options = WalkRun(dir, 1.0f);
    // The brackets balance, so the text is well-formed JSON and only its depth can be the reason
    // for refusing it.
    std::ofstream(options.inputScript) << std::string(100000, '[') << std::string(100000, ']');
    engine::LogCapture log;

    EXPECT_NE(app::RunHeadless(options), 0);
    // The message names the full 100000 levels, so the depth is counted to the end and not just
    // until it passes 32.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Input script " + options.inputScript.string() +
                                                  " refused: it nests 100000 levels deep, more than the 32 a file of "
                                                  "its kind may have"));
}
}  // namespace
