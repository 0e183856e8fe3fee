#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

// What the fuzz targets share. A target is one LLVMFuzzerTestOneInput; the
// same file linked with replay_main.cpp runs kept inputs in the ordinary tests.
namespace fuzz {

// A data folder of the process's own (in memory where the machine has
// /dev/shm, since every input is written and flushed there), emptied anew by
// each call, the log kept quiet.
const std::filesystem::path& FreshDataDir();

// A headless engine with every component type of the game registered.
engine::Engine& GameEngine();

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken property: says which and aborts, so the fuzzer keeps the input.
[[noreturn]] void Broken(const std::string& property);
inline void Require(bool holds, const std::string& property) {
    if (!holds) Broken(property);
}

}  // namespace fuzz
