/*
 * Exercises the program's start-up: turning arguments into options, running a scene headless, and
 * finding the game's content folder. Parsing is checked on plain argument lists, while the run and
 * the search work on real files under a temporary folder that each test makes for itself. MakeTree
 * lays out the folder trees that the search tests then hand to the app functions. Where a test
 * reads log lines, its LogCapture has to exist before the call that writes them.
 */
#include "app/runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// A parse gives either options or an error text, so the first result is asserted before its
// options are read. Optional values such as seconds and seed are dereferenced only because the
// arguments set them.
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
    // Exact comparison works here because 0.5, 0.75 and 1 have exact binary forms as floats.
    for (auto [text, scale] : {std::pair{"0.5", 0.5f}, {"0.75", 0.75f}, {"1", 1.0f}})
        EXPECT_EQ(app::ParseArguments({"--render-scale", text}).options->renderScale, scale) << text;
    // The last use of an option wins: "auto" after 0.6 leaves the scale unset again, as if it had
    // not been given.
    EXPECT_FALSE(app::ParseArguments({"--render-scale", "0.6", "--render-scale", "auto"}).options->renderScale);

    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    // A missing value and a malformed one get different messages. "-1" is taken as the value of
    // --seed despite its dash, then refused because it is not a whole number.
    for (const Case& c : std::vector<Case>{{{"--fast"}, "unknown argument \"--fast\""},
                                           {{"--seconds"}, "--seconds needs a value"},
                                           {{"--seconds", "ten"}, "--seconds needs a number of seconds, not \"ten\""},
                                           {{"--seed", "-1"}, "--seed needs a whole number, not \"-1\""},
                                           {{"--render-scale"}, "--render-scale needs a value"}}) {
        auto refused = app::ParseArguments(c.args);
        EXPECT_FALSE(refused.options);
        EXPECT_EQ(refused.error, c.reason);
    }
    // The bounds are inclusive, so 0.2 and 1.5 fall just outside. "nan" needs its own row because
    // it compares false with both bounds, and "0.7x" would slip through a parser that stops at the
    // first bad character.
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
    // A missing or broken dump makes parse throw, which fails the test at this point.
    nlohmann::json dump = nlohmann::json::parse(std::ifstream(options.dumpScene));
    EXPECT_EQ(dump["scene"], "Sample");
    EXPECT_FALSE(dump["objects"].empty());
    EXPECT_EQ(dump["objects"][0]["path"], "/World");
    // The ad kit keeps itself across scenes; a tool reads it like any object.
    ASSERT_FALSE(dump["persistentObjects"].empty());
    const nlohmann::json& kit = dump["persistentObjects"][0];
    EXPECT_EQ(kit["path"], "/AdManager");
    EXPECT_EQ(kit["components"][0]["type"], "AdManager");
    // Only the JSON type of each field is compared, since the values differ: "path" is "/World" in
    // one and "/AdManager" in the other, but a string in both.
    for (auto& [key, value] : dump["objects"][0].items()) EXPECT_EQ(kit[key].type(), value.type()) << key;

    // Everything but the scene name stays as in the run that returned 0, so the 1 can be put down
    // to the unknown scene.
    options.scene = "NoSuchScene";
    EXPECT_EQ(app::RunHeadless(options), 1);

    options.scene = "Sample";
    options.inputScript = dir.path() / "input.json";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the run reads it. Its one step has a time but no action, and the message counts steps from
    // 0.
    std::ofstream(options.inputScript) << "[{\"at\": 1}]";
    EXPECT_EQ(app::RunHeadless(options), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Input script " + options.inputScript.string() +
                                                          " refused: step 0 needs one of \"tap\", \"press\", \"drag\", "
                                                          "\"release\", \"stick\", \"back\", "
                                                          "\"walkTo\", \"lookAt\", \"wait\", \"expect\" or \"quit\""));
}

// A tree of folders under a temporary root: each entry a folder, or a file
// where it ends in "hushfall" (the executable).
void MakeTree(const std::filesystem::path& root, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        std::filesystem::path path = root / entry;
        // Only the last part of the path decides. "usr/games/hushfall" becomes a file, but
        // "usr/share/games/hushfall/scenes" ends in "scenes", so there hushfall becomes a folder.
        if (path.filename() == "hushfall") {
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << "";
        } else {
            std::filesystem::create_directories(path);
        }
    }
}

TEST(RunnerTest, ContentIsFoundBesideABuildOrInsideTheInstallationTheProgramSitsIn) {
    struct Case {
        const char* layout;
        std::vector<std::string> tree;
        std::string executable, found;
    };
    // In the build tree the program sits in src/build/app and its content two folders higher, in
    // src/content. The last row has usr/games/content without scenes, so the search goes on to
    // usr/share/games/hushfall: a match needs the scenes folder inside.
    for (const Case& c : std::vector<Case>{
             {"build tree", {"src/build/app/hushfall", "src/content/scenes"}, "src/build/app/hushfall", "src/content"},
             {"beside the program", {"game/hushfall", "game/content/scenes"}, "game/hushfall", "game/content"},
             {"unpacked package",
              {"root/usr/games/hushfall", "root/usr/share/games/hushfall/scenes"},
              "root/usr/games/hushfall",
              "root/usr/share/games/hushfall"},
             {"a content folder nearer the program comes first",
              {"usr/games/hushfall", "usr/content/scenes", "usr/share/games/hushfall/scenes"},
              "usr/games/hushfall",
              "usr/content"},
             {"a folder without scenes is passed over",
              {"usr/games/hushfall", "usr/games/content", "usr/share/games/hushfall/scenes"},
              "usr/games/hushfall",
              "usr/share/games/hushfall"},
         }) {
        // Each row needs an empty root. In a shared one, usr/content/scenes from the fourth row
        // would be found first in the fifth.
        testing_support::TempDir dir;
        MakeTree(dir.path(), c.tree);
        EXPECT_EQ(app::DefaultContentDir(dir.path() / c.executable), dir.path() / c.found) << c.layout;
    }

    // Started through a link on the PATH, the program still looks from where it is installed.
    testing_support::TempDir dir;
    // home/bin has no content near it, so the expected folder is reached only by resolving the
    // link first.
    MakeTree(dir.path(), {"root/usr/games/hushfall", "root/usr/share/games/hushfall/scenes", "home/bin"});
    std::filesystem::create_symlink(dir.path() / "root/usr/games/hushfall", dir.path() / "home/bin/hushfall");
    EXPECT_EQ(app::DefaultContentDir(dir.path() / "home/bin/hushfall"), dir.path() / "root/usr/share/games/hushfall");
}

TEST(RunnerTest, MissingContentIsOneErrorNamingEveryPlaceLookedIn) {
    testing_support::TempDir dir;
    MakeTree(dir.path(), {"usr/games/hushfall"});
    const auto executable = dir.path() / "usr/games/hushfall";
    const auto looked = app::ContentDirCandidates(executable);
    // An assertion, because the lines below index the fourth place and the last one.
    ASSERT_EQ(looked.size(), 5u) << "three folders up, the installation's data folder, the configured one";
    EXPECT_EQ(looked[3], dir.path() / "usr/share/games/hushfall");
    EXPECT_TRUE(looked.back().is_absolute());

    app::Options given;
    given.contentDir = dir.path() / "elsewhere";
    // "elsewhere" is never created, yet the choice succeeds and the path stays unchanged.
    EXPECT_TRUE(app::ChooseContentDir(given, executable)) << "--content-dir is taken as it stands";
    EXPECT_EQ(given.contentDir, dir.path() / "elsewhere");

    // With scenes in the last place the search below would succeed and log no error, so the test
    // is skipped instead of failing.
    if (std::filesystem::is_directory(looked.back() / "scenes"))
        GTEST_SKIP() << "the game is installed on this machine, at " << looked.back();
    engine::LogCapture log;
    app::Options options;
    EXPECT_FALSE(app::ChooseContentDir(options, executable));
    // A failed search logs one error for all five places, not one for each. The count is asserted
    // before front() because that needs an entry to exist.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    const std::string& line = log.entries().front().text;
    EXPECT_TRUE(line.starts_with("No game content found")) << line;
    for (const auto& place : looked) EXPECT_NE(line.find(place.string()), std::string::npos) << place << " in " << line;
    EXPECT_NE(line.find("--content-dir"), std::string::npos) << line;
}

}  // namespace
