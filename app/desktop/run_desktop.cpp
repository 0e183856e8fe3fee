#include "app/desktop/run_desktop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/desktop/desktop_shell.h"
#include "app/desktop/link_opener.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sdl/sdl_audio_backend.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace app {
namespace {
constexpr float kLongestFrame = 0.1f;      // a stall does not become a leap
constexpr float kShotStep = 1.0f / 60.0f;  // a screenshot run's steady step

void KeepScreenAwake(bool awake) {
    if (awake == bool(SDL_IsScreenSaverEnabled() == SDL_FALSE)) return;
    awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

// The time since the last call, as it passed.
class FrameClock {
public:
    float Next() {
        Uint64 now = SDL_GetPerformanceCounter();
        float delta = last_ ? float(double(now - last_) / double(SDL_GetPerformanceFrequency())) : 1.0f / 60.0f;
        last_ = now;
        return delta;
    }

private:
    Uint64 last_ = 0;
};

// Every few seconds the log says what frame rate this machine holds, and
// the slowest frame: what a player reports, and what tuning goes by.
class FrameRateLog {
public:
    static constexpr double kPeriod = 10.0;

    void Add(float seconds) {
        ++frames_;
        elapsed_ += seconds;
        slowest_ = std::max(slowest_, seconds);
        if (elapsed_ < kPeriod) return;
        char line[96];
        std::snprintf(line, sizeof line, "Frame rate: %.1f fps over %.0f s, slowest frame %.0f ms",
                      double(frames_) / elapsed_, elapsed_, double(slowest_) * 1000.0);
        engine::Log::Info(line);
        *this = {};
    }

private:
    int frames_ = 0;
    double elapsed_ = 0.0;
    float slowest_ = 0.0f;
};

float LastShot(const Options& options) {
    float last = 0.0f;
    for (const TimedShot& shot : options.screenshotsAt) last = std::max(last, shot.at);
    return last;
}

// Draws the moment reached once more for the shots due by now and keeps it;
// false when one could not be written (logged).
bool TakeDueShots(DesktopShell& shell, std::vector<TimedShot>& due, double played) {
    auto isDue = [&](const TimedShot& shot) { return shot.at <= played + 1e-4; };
    if (std::none_of(due.begin(), due.end(), isDue)) return true;
    shell.PumpEvents();
    shell.Draw();
    FrameImage frame = shell.Capture();
    bool written = true;
    for (const TimedShot& shot : due)
        if (isDue(shot)) written = WritePng(shot.file, frame) && written;
    std::erase_if(due, isDue);
    return written;
}

// A shot asked for between the last step and the run's end is taken at the
// end; one the run ended before is an error, not a missing file.
bool TakeLastShots(DesktopShell& shell, std::vector<TimedShot>& due, double played) {
    if (!TakeDueShots(shell, due, played + kShotStep)) return false;
    for (const TimedShot& shot : due) {
        char moments[80];
        std::snprintf(moments, sizeof moments, "No screenshot at %.2f s: the run ended at %.2f s; ", double(shot.at),
                      played);
        engine::Log::Error(moments + shot.file.string() + " is not written");
    }
    return due.empty();
}

// Software GL draws a frame in tens of milliseconds: a screenshot run draws
// only the moments it keeps.
bool StepUndrawn(DesktopShell& shell, float delta) {
    shell.PumpEvents();
    shell.Step(delta);
    return !shell.closed() && !engine::Application::quitRequested();
}

int Play(const Options& options) {
    engine::Application::SetUrlOpener(LinkOpener::OpenInCurrentEngine);
    engine::Application::SetReachability(engine::Application::SystemReachability);
    engine::Engine engine;
    if (!PrepareEngine(options, engine)) return 1;

    const bool screenshot = !options.screenshot.empty() || !options.screenshotsAt.empty();
    WindowSettings window;
    window.vsync = !screenshot;  // a screenshot run goes as fast as it can
    // A screenshot looks the same on every machine: it is not measured.
    DesktopShell shell(engine, {options.contentDir, window, options.renderScale, !screenshot, options.areaCulling,
                                options.staticBatching});
    if (!shell.ready()) {
        engine::Log::Error("The desktop shell could not start; run with --headless where there is no display");
        return 1;
    }
    engine::AudioSystem::Current().SetBackend(std::make_unique<engine::SdlAudioBackend>());
    if (!engine.LoadSceneNow(options.scene)) return 1;

    // A screenshot run without a play time ends at its last shot.
    std::optional<float> seconds = options.seconds;
    if (screenshot && !seconds) seconds = LastShot(options);
    std::vector<TimedShot> due = options.screenshotsAt;
    if (!options.screenshot.empty()) due.push_back({*seconds, options.screenshot});
    FrameClock clock;
    FrameRateLog frameRate;
    double played = 0.0;
    while (true) {
        float delta = kShotStep;
        if (!screenshot) {
            delta = clock.Next();
            if (played > 0.0) frameRate.Add(delta);
            delta = std::min(delta, kLongestFrame);
        }
        if (!TakeDueShots(shell, due, played)) return 1;
        if (seconds && played + delta > *seconds + 1e-4) break;
        if (!(screenshot ? StepUndrawn(shell, delta) : shell.Frame(delta)) || InputScriptFailed(engine)) break;
        played += delta;
        KeepScreenAwake(engine::Application::sleepTimeout == engine::SleepTimeout::NeverSleep);
    }
    const bool shotsTaken = TakeLastShots(shell, due, played);
    const int status = FinishRun(options, engine);
    return shotsTaken ? status : 1;
}
}  // namespace

int RunDesktop(const Options& options) {
    // SIGTERM and SIGINT already end the run as Quit() does; SDL's own
    // handlers would only turn them into a window close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    int status = Play(options);
    SDL_Quit();  // after the window and the sound device have gone
    return status;
}

}  // namespace app
