/*
 * Gives the fuzz targets their common ground: a data folder emptied for each input, one engine
 * reused by all of them, and an abort when a property fails.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/components.h"
#include "engine/content/scene_file.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"

namespace fs = std::filesystem;

namespace fuzz {

const fs::path& FreshDataDir() {
    // Chosen once per process; the process id in the name keeps fuzzers running side by side out
    // of each other's folder.
    static const fs::path dir = [] {
        engine::Log::SetEcho(false);
        std::error_code error;
        fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("hushfall-fuzz-" + std::to_string(getpid()));
    }();
    std::error_code error;
    fs::remove_all(dir, error);
    fs::create_directories(dir, error);
    engine::Application::SetPersistentDataPath(dir);
    // Reloaded after the path is set, so values held in memory from the previous input do not
    // carry over.
    engine::PlayerPrefs::Reload();
    return dir;
}

engine::Engine& GameEngine() {
    static engine::Engine* game = [] {
        engine::Log::SetEcho(false);
        auto* made = new engine::Engine();  // lives as long as the process
        app::RegisterAllComponents(made->registry());
        made->SetBuildList(app::BuildList());
        return made;
    }();
    return *game;
}

void Broken(const std::string& property) {
    std::fprintf(stderr, "fuzz property broken: %s\n", property.c_str());
    std::abort();
}

}  // namespace fuzz
