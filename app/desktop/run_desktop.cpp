#include "app/desktop/run_desktop.h"

#include <SDL.h>
#include <algorithm>
#include <fstream>

#include "app/components.h"
#include "app/desktop/desktop_shell.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sdl/sdl_audio_backend.h"
#include "engine/content/scene_file.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace app {
namespace {
constexpr float kLongestFrame = 0.1f;  // a stall does not become a leap

bool DumpScene(const Options& options, engine::Engine& engine) {
    if (options.dumpScene.empty()) return true;
    std::ofstream out(options.dumpScene);
    out << engine::DumpScene(engine.activeScene()).dump(2) << "\n";
    if (out) return true;
    engine::Log::Error("Could not write the scene dump to " + options.dumpScene.string());
    return false;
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
}  // namespace

int RunDesktop(const Options& options) {
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    engine::Application::SetContentPath(options.contentDir);
    engine::Application::SetUrlOpener(engine::Application::OpenWithSystemOpener);
    engine::Application::SetReachability(engine::Application::SystemReachability);
    if (options.seed) engine::Random::Seed(*options.seed);

    engine::Engine engine;
    RegisterAllComponents(engine.registry());
    engine.SetBuildList(BuildList());
    engine.SetSceneSource(std::make_unique<engine::FileSceneSource>(options.contentDir, engine.registry()));

    DesktopShell shell(engine, {options.contentDir, {}});
    if (!shell.ready()) {
        engine::Log::Error("The desktop shell could not start; run with --headless where there is no display");
        return 1;
    }
    engine::AudioSystem::Current().SetBackend(std::make_unique<engine::SdlAudioBackend>());
    if (!engine.LoadSceneNow(options.scene)) return 1;

    const bool screenshot = !options.screenshot.empty();
    FrameClock clock;
    double played = 0.0;
    while (true) {
        float delta = screenshot ? 1.0f / 60.0f : clock.Next();
        bool done = options.seconds && played + delta > *options.seconds + 1e-4;
        if (done && screenshot) {
            // Draw the moment reached once more and keep it.
            shell.PumpEvents();
            shell.Draw();
            if (!WritePng(options.screenshot, shell.Capture())) return 1;
            break;
        }
        if (done) break;
        if (!shell.Frame(delta)) break;
        played += delta;
    }
    return DumpScene(options, engine) ? 0 : 1;
}

}  // namespace app
