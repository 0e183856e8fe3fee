#include "app/runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(RunnerTest, ArgumentsAreParsedOrRefusedWithAReason) {
    auto ok = app::ParseArguments({"--headless", "--scene", "GamePlay", "--seconds", "2.5", "--seed", "7", "--data-dir",
                                   "d", "--dump-scene", "out.json", "--input", "steps.json"});
    ASSERT_TRUE(ok.options);
    EXPECT_TRUE(ok.options->headless);
    EXPECT_EQ(ok.options->scene, "GamePlay");
    EXPECT_FLOAT_EQ(*ok.options->seconds, 2.5f);
    EXPECT_EQ(*ok.options->seed, 7u);
    EXPECT_EQ(ok.options->inputScript, "steps.json");
    EXPECT_EQ(app::ParseArguments({}).options->scene, "SplashScreen");
    EXPECT_FALSE(app::ParseArguments({}).options->renderScale) << "chosen at start unless given";
    for (auto [text, scale] : {std::pair{"0.5", 0.5f}, {"0.75", 0.75f}, {"1", 1.0f}})
        EXPECT_EQ(app::ParseArguments({"--render-scale", text}).options->renderScale, scale) << text;
    EXPECT_FALSE(app::ParseArguments({"--render-scale", "0.6", "--render-scale", "auto"}).options->renderScale);

    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    for (const Case& c : std::vector<Case>{{{"--fast"}, "unknown argument \"--fast\""},
                                           {{"--seconds"}, "--seconds needs a value"},
                                           {{"--seconds", "ten"}, "--seconds needs a number of seconds, not \"ten\""},
                                           {{"--seed", "-1"}, "--seed needs a whole number, not \"-1\""},
                                           {{"--render-scale"}, "--render-scale needs a value"}}) {
        auto refused = app::ParseArguments(c.args);
        EXPECT_FALSE(refused.options);
        EXPECT_EQ(refused.error, c.reason);
    }
    for (std::string bad : {"0.2", "1.5", "0", "-1", "nan", "half", "0.7x", ""}) {
        auto refused = app::ParseArguments({"--render-scale", bad});
        EXPECT_FALSE(refused.options) << bad;
        EXPECT_EQ(refused.error, "--render-scale needs auto or a number from 0.25 to 1, not \"" + bad + "\"");
    }
}

TEST(RunnerTest, HeadlessRunDumpsTheSceneItRan) {
    testing_support::TempDir dir;
    app::Options options;
    options.headless = true;
    options.scene = "Sample";
    options.seconds = 2.0f;
    options.dataDir = dir.path() / "data";
    options.contentDir = testing_support::ContentDir();
    options.dumpScene = dir.path() / "out.json";
    engine::LogCapture log;
    ASSERT_EQ(app::RunHeadless(options), 0);
    nlohmann::json dump = nlohmann::json::parse(std::ifstream(options.dumpScene));
    EXPECT_EQ(dump["scene"], "Sample");
    EXPECT_FALSE(dump["objects"].empty());
    EXPECT_EQ(dump["objects"][0]["path"], "/World");
    // The ad kit keeps itself across scenes; a tool reads it like any object.
    ASSERT_FALSE(dump["persistentObjects"].empty());
    const nlohmann::json& kit = dump["persistentObjects"][0];
    EXPECT_EQ(kit["path"], "/AdManager");
    EXPECT_EQ(kit["components"][0]["type"], "AdManager");
    for (auto& [key, value] : dump["objects"][0].items()) EXPECT_EQ(kit[key].type(), value.type()) << key;

    options.scene = "NoSuchScene";
    EXPECT_EQ(app::RunHeadless(options), 1);

    options.scene = "Sample";
    options.inputScript = dir.path() / "input.json";
    std::ofstream(options.inputScript) << "[{\"at\": 1}]";
    EXPECT_EQ(app::RunHeadless(options), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Input script " + options.inputScript.string() +
                                                          " refused: step 0 needs one of \"tap\", \"press\", \"drag\", "
                                                          "\"release\", \"stick\", \"back\", "
                                                          "\"walkTo\", \"lookAt\", \"wait\", \"expect\" or \"quit\""));
}

}  // namespace
