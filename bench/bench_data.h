#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "persistence/save_load.h"

// A data folder of the benchmark's own while it lives, so a scene that
// saves never touches the player's save file.
struct BenchDataFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("hushfall-bench-" + std::to_string(getpid()));
    BenchDataFolder() { engine::Application::SetPersistentDataPath(path); }
    ~BenchDataFolder() {
        SaveLoad::Flush();
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
