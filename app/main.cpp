#include <cstdio>

#include "app/runner.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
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
    if (options.contentDir.empty()) options.contentDir = app::DefaultContentDir(argv[0]);
    if (!options.headless)
        engine::Log::Warning("This build has no desktop shell yet; running headless");
    return app::RunHeadless(options);
}
