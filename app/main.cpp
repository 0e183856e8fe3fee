/*
 * Turns the command line into one run and its exit status: 0 after help, 2 for refused arguments,
 * 1 when no content folder is found, else the runner's own result.
 */
#include <cstdio>

#include "app/runner.h"
#ifdef HF_DESKTOP_SHELL
#include "app/desktop/run_desktop.h"
#endif
#include "engine/core/application.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
    engine::Application::QuitOnSignals();
    auto parsed = app::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::puts(app::Usage().c_str());
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "hushfall: %s\n", parsed.error.c_str());
        return 2;
    }
    app::Options options = *parsed.options;
    if (!app::ChooseContentDir(options, app::ExecutablePath(argv[0]))) return 1;
#ifdef HF_DESKTOP_SHELL
    // Without the desktop shell compiled in, every run falls through to the headless one below.
    if (!options.headless) return app::RunDesktop(options);
#else
    if (!options.headless) engine::Log::Warning("This build has no desktop shell; running headless");
#endif
    return app::RunHeadless(options);
}
