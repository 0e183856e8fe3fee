#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// A picture of the window at a moment of game time.
struct TimedShot {
    float at = 0;
    std::filesystem::path file;
};

struct Options {
    bool headless = false;
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    std::string scene = "SplashScreen";
    std::optional<float> seconds;
    std::optional<std::uint64_t> seed;
    std::filesystem::path dumpScene;
    std::filesystem::path screenshot;
    std::vector<TimedShot> screenshotsAt;
    std::filesystem::path inputScript;
    std::filesystem::path record;
    std::optional<float> renderScale;  // not given: chosen at start
    bool areaCulling = true;           // off: everything the view frustum holds is drawn
    bool staticBatching = true;        // off: every renderer is drawn on its own
};

// The parsed command line, or the one-line reason it was refused.
struct ParseResult {
    std::optional<Options> options;
    std::string error;
    bool help = false;
};
ParseResult ParseArguments(const std::vector<std::string>& args);
std::string Usage();

// The places the authored content may lie when --content-dir is not given,
// in the order they are tried: content/ beside or above the executable (a
// build tree), the data folder of the installation the executable sits in
// (so an unpacked package works from any root), the configured install folder.
std::vector<std::filesystem::path> ContentDirCandidates(const std::filesystem::path& executable);
// The first candidate that holds scenes/; empty when none does.
std::filesystem::path DefaultContentDir(const std::filesystem::path& executable);
// Fills in options.contentDir when --content-dir was not given. False, with
// an error line naming every place looked in, when none holds the content.
bool ChooseContentDir(Options& options, const std::filesystem::path& executable);
// The running program's own file (argv[0] alone when the system cannot say):
// started from the menu or the PATH, argv[0] holds no folder.
std::filesystem::path ExecutablePath(const char* argv0);

// Sets up the process's services, the engine's scene source and the input
// script from the options, as both the headless runner and the desktop shell
// start. False, logged, when the input script cannot be read.
bool PrepareEngine(const Options& options, engine::Engine& engine);
// True once the input script has failed a step (an error line says which);
// the run then ends with status 1 after that frame.
bool InputScriptFailed(engine::Engine& engine);
// The end of a run: writes --dump-scene's file when it was asked for and
// returns the exit status, 1 when the file could not be written (logged) or
// the input script failed.
int FinishRun(const Options& options, engine::Engine& engine);

// Runs the game without window or audio device: frames of 1/60 s of game
// time, as fast as the machine allows. Returns the exit status.
int RunHeadless(const Options& options);

}  // namespace app
