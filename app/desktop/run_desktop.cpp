#include "app/desktop/run_desktop.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "app/desktop/desktop_shell.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sdl/sdl_audio_backend.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace app {
namespace {
constexpr float kLongestFrame = 0.1f;  // a stall does not become a leap

void KeepScreenAwake(bool awake) {
    if (awake == bool(SDL_IsScreenSaverEnabled() == SDL_FALSE)) return;
    awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

class FrameClock {
public:
    float Next() {
        Uint64 now = SDL_GetPerformanceCounter();
        float delta = last_ ? float(double(now - last_) / double(SDL_GetPerformanceFrequency())) : 1.0f / 60.0f;
        last_ = now;
        return std::clamp(delta, 0.0f, kLongestFrame);
    }

private:
    Uint64 last_ = 0;
};

int Play(const Options& options) {
    engine::Application::SetUrlOpener(engine::Application::OpenWithSystemOpener);
    engine::Application::SetReachability(engine::Application::SystemReachability);
    engine::Engine engine;
    if (!PrepareEngine(options, engine)) return 1;

    const bool screenshot = !options.screenshot.empty();
    WindowSettings window;
    window.vsync = !screenshot;  // a screenshot run goes as fast as it can
    DesktopShell shell(engine, {options.contentDir, window});
    if (!shell.ready()) {
        engine::Log::Error("The desktop shell could not start; run with --headless where there is no display");
        return 1;
    }
    engine::AudioSystem::Current().SetBackend(std::make_unique<engine::SdlAudioBackend>());
    if (!engine.LoadSceneNow(options.scene)) return 1;

    // A screenshot without a play time is of the first frame.
    std::optional<float> seconds = screenshot && !options.seconds ? 0.0f : options.seconds;
    FrameClock clock;
    double played = 0.0;
    while (true) {
        float delta = screenshot ? 1.0f / 60.0f : clock.Next();
        bool done = seconds && played + delta > *seconds + 1e-4;
        if (done && screenshot) {
            // Draw the moment reached once more and keep it.
            shell.PumpEvents();
            shell.Draw();
            if (!WritePng(options.screenshot, shell.Capture())) return 1;
            break;
        }
        if (done) break;
        if (!shell.Frame(delta) || InputScriptFailed(engine)) break;
        played += delta;
        KeepScreenAwake(engine::Application::sleepTimeout == engine::SleepTimeout::NeverSleep);
    }
    return FinishRun(options, engine);
}
}  // namespace

int RunDesktop(const Options& options) {
    int status = Play(options);
    SDL_Quit();  // after the window and the sound device have gone
    return status;
}

}  // namespace app
