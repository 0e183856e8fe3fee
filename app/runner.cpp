/*
 * Carries a run from its arguments to its exit status. The text arguments become an Options value,
 * the content folder is found from the executable's place when none was given, and PrepareEngine
 * sets up the process-wide services before the engine's own scene source. RunHeadless then loads
 * the first scene, steps fixed frames until time runs out, the game quits or the input script
 * fails, and hands over to FinishRun. The order matters: the scene can be loaded only once
 * PrepareEngine has succeeded.
 */
#include "app/runner.h"

#include <charconv>
#include <fstream>

#include "app/components.h"
#include "engine/automation/input_recorder.h"
#include "engine/automation/input_script.h"
#include "engine/content/scene_file.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/settings.h"

// Where an installation keeps the content: relative to the executable's
// folder, and the absolute folder the build was configured to install to.
#ifndef HF_INSTALLED_CONTENT_FROM_BINARY
#define HF_INSTALLED_CONTENT_FROM_BINARY "../share/games/hushfall"
#endif
#ifndef HF_INSTALLED_CONTENT_DIR
#define HF_INSTALLED_CONTENT_DIR "/usr/share/games/hushfall"
#endif

namespace app {
namespace {
// True only when the whole text is one number that fits T: "12" passes, while "12s", "" and a
// value out of range fail. For an unsigned T a minus sign fails too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "auto" leaves it to the start; else a share of the window within the
// settings' bounds.
bool ParseRenderScale(const std::string& text, std::optional<float>& out) {
    if (text == "auto") {
        // Clears a number given earlier on the same command line, so the last --render-scale wins.
        out.reset();
        return true;
    }
    float scale = 0;
    // Written as a negated "within bounds" so that "nan", which from_chars accepts, fails both
    // comparisons and is refused.
    if (!ParseNumber(text, scale) ||
        !(scale >= GameSettings::kMinRenderScale && scale <= GameSettings::kMaxRenderScale))
        return false;
    out = scale;
    return true;
}
}  // namespace

std::string Usage() {
    return "usage: hushfall [--headless] [--data-dir DIR] [--content-dir DIR] [--scene NAME]\n"
           "                [--seconds N] [--seed N] [--dump-scene FILE] [--screenshot FILE]\n"
           "                [--screenshot-at SECONDS FILE]... [--input FILE] [--record FILE]\n"
           "                [--render-scale auto|SCALE] [--no-areas] [--no-batches]";
}

// One pass from left to right. result.options is filled only after the last argument, so every
// early return leaves it empty, with either help or error set. A repeated option overwrites the
// earlier value, except --screenshot-at, which adds a picture each time.
ParseResult ParseArguments(const std::vector<std::string>& args) {
    ParseResult result;
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as it stands, even one that begins with dashes, and moves i onto
        // it so the loop does not read it again as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--no-areas") {
            options.areaCulling = false;
        } else if (arg == "--no-batches") {
            options.staticBatching = false;
        } else if (arg == "--help" || arg == "-h") {
            // Ends the parse at once: arguments after --help go unchecked, but a bad one before it
            // has already returned its error.
            result.help = true;
            return result;
        } else if (arg == "--data-dir" || arg == "--content-dir" || arg == "--scene" || arg == "--dump-scene" ||
                   arg == "--screenshot" || arg == "--input" || arg == "--record") {
            if (!value(v)) return result;
            if (arg == "--data-dir")
                options.dataDir = v;
            else if (arg == "--content-dir")
                options.contentDir = v;
            else if (arg == "--scene")
                options.scene = v;
            else if (arg == "--dump-scene")
                options.dumpScene = v;
            else if (arg == "--screenshot")
                options.screenshot = v;
            else if (arg == "--record")
                options.record = v;
            else
                options.inputScript = v;
        } else if (arg == "--seconds") {
            float seconds = 0;
            if (!value(v)) return result;
            if (!ParseNumber(v, seconds) || seconds < 0) {
                result.error = "--seconds needs a number of seconds, not \"" + v + "\"";
                return result;
            }
            options.seconds = seconds;
        } else if (arg == "--screenshot-at") {
            float at = 0;
            if (!value(v)) return result;
            if (!ParseNumber(v, at) || at < 0) {
                result.error = "--screenshot-at needs a number of seconds, not \"" + v + "\"";
                return result;
            }
            // The second value, the file, may reuse v because the time is already held in at.
            if (!value(v)) return result;
            options.screenshotsAt.push_back({at, v});
        } else if (arg == "--render-scale") {
            if (!value(v)) return result;
            if (!ParseRenderScale(v, options.renderScale)) {
                result.error = "--render-scale needs auto or a number from 0.25 to 1, not \"" + v + "\"";
                return result;
            }
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v)) return result;
            if (!ParseNumber(v, seed)) {
                result.error = "--seed needs a whole number, not \"" + v + "\"";
                return result;
            }
            options.seed = seed;
        } else {
            result.error = "unknown argument \"" + arg + "\"";
            return result;
        }
    }
    result.options = options;
    return result;
}

// For /opt/h/bin/hushfall with the default macros this gives /opt/h/bin/content, /opt/h/content,
// /opt/content, /opt/h/share/games/hushfall and /usr/share/games/hushfall. Nothing is checked for
// existence here.
std::vector<std::filesystem::path> ContentDirCandidates(const std::filesystem::path& executable) {
    std::error_code ignored;
    // Resolves symbolic links first, so a link to the program elsewhere still leads to the folder
    // of the real file. On an error the path is empty and the loop below adds nothing.
    const std::filesystem::path home = std::filesystem::weakly_canonical(executable, ignored).parent_path();
    std::vector<std::filesystem::path> candidates;
    std::filesystem::path dir = home;
    for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path()) {
        candidates.push_back(dir / "content");
        // The root is its own parent, so without this stop /content would be listed again.
        if (dir == dir.root_path()) break;
    }
    candidates.push_back((home / HF_INSTALLED_CONTENT_FROM_BINARY).lexically_normal());
    candidates.push_back(HF_INSTALLED_CONTENT_DIR);
    return candidates;
}

std::filesystem::path DefaultContentDir(const std::filesystem::path& executable) {
    std::error_code ignored;
    // A folder merely named content is not enough; it must hold scenes/. An error while looking
    // counts as not found.
    for (const auto& dir : ContentDirCandidates(executable))
        if (std::filesystem::is_directory(dir / "scenes", ignored)) return dir;
    return {};
}

bool ChooseContentDir(Options& options, const std::filesystem::path& executable) {
    // A folder given by the user is taken without a check, and the search is skipped.
    if (!options.contentDir.empty()) return true;
    options.contentDir = DefaultContentDir(executable);
    if (!options.contentDir.empty()) return true;
    std::string looked;
    for (const auto& dir : ContentDirCandidates(executable)) looked += (looked.empty() ? "" : ", ") + dir.string();
    engine::Log::Error("No game content found (a folder holding scenes/); looked in " + looked +
                       ". Give its place with --content-dir DIR.");
    return false;
}

std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code failed;
    // This link exists on Linux; where it cannot be read, argv[0] is used, or an empty path when
    // that is null.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path(argv0 ? argv0 : "") : self;
}

namespace {
// No script asked for counts as success. Otherwise problem stays empty only when the file was read
// and its text accepted, and that decides the result.
bool LoadInputScript(const std::filesystem::path& file, engine::Engine& engine) {
    if (file.empty()) return true;
    std::string problem;
    if (auto text = engine::Files::ReadAll(file); !text) {
        problem = "it cannot be read";
    } else {
        problem = engine.GetSystem<engine::InputScript>().LoadText(*text);
    }
    if (!problem.empty()) engine::Log::Error("Input script " + file.string() + " refused: " + problem);
    return problem.empty();
}

bool WriteSceneDump(const Options& options, engine::Engine& engine) {
    if (options.dumpScene.empty()) return true;
    std::ofstream out(options.dumpScene);
    out << engine::DumpOpenScenes(engine).dump(2) << "\n";
    // A file that could not be opened leaves the stream failed through the write, so this test
    // catches that too.
    if (out) return true;
    engine::Log::Error("Could not write the scene dump to " + options.dumpScene.string());
    return false;
}
}  // namespace

bool PrepareEngine(const Options& options, engine::Engine& engine) {
    engine::Application::ClearQuit();  // a run before this one in the process may have quit
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    engine::Application::SetContentPath(options.contentDir);
    // Tests whether a seed was given, not its value, so --seed 0 seeds as well.
    if (options.seed) engine::Random::Seed(*options.seed);
    RegisterAllComponents(engine.registry());
    engine.SetBuildList(BuildList());
    engine.SetSceneSource(std::make_unique<engine::FileSceneSource>(options.contentDir, engine.registry()));
    if (!options.record.empty()) engine.GetSystem<engine::InputRecorder>().Start(options.record);
    // Comes last, so its result is the result of the whole preparation.
    return LoadInputScript(options.inputScript, engine);
}

bool InputScriptFailed(engine::Engine& engine) {
    auto* script = engine.FindSystem<engine::InputScript>();
    return script && script->failed();
}

int FinishRun(const Options& options, engine::Engine& engine) {
    // A play-through cut short by --seconds has not shown what it was written to show.
    auto* script = engine.FindSystem<engine::InputScript>();
    if (script && !script->failed() && !script->finished())
        engine::Log::Warning("Input script: the run ended before the script's last step");
    auto* recorder = engine.FindSystem<engine::InputRecorder>();
    // The recording and the dump are each attempted before the status is worked out, so a failure
    // of the first does not skip the second. A script that was merely cut short gets the warning
    // above but does not change the status.
    bool recorded = !recorder || recorder->Write();
    bool dumped = WriteSceneDump(options, engine);
    return recorded && dumped && !InputScriptFailed(engine) ? 0 : 1;
}

int RunHeadless(const Options& options) {
    engine::Engine engine;
    // A failure here returns without FinishRun, so no dump or recording is written.
    if (!PrepareEngine(options, engine) || !engine.LoadSceneNow(options.scene)) return 1;

    const float frame = 1.0f / 60.0f;
    // Rounds to the nearest frame: 0.51 s gives 30.6 + 0.5, cut to 31 frames. With 0 the scene is
    // loaded but never stepped; -1 stands for no limit.
    long frames = options.seconds ? long(*options.seconds * 60.0f + 0.5f) : -1;
    for (long i = 0; frames < 0 || i < frames; ++i) {
        engine.Step(frame);
        // Checked after the step, so the frame that quits or fails is completed, and leaving the
        // loop still reaches FinishRun.
        if (engine::Application::quitRequested() || InputScriptFailed(engine)) break;
    }
    return FinishRun(options, engine);
}

}  // namespace app
