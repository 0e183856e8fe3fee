#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> ReadAll(const std::filesystem::path& path);

// Replaces the file atomically: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary file is renamed over the old
// one. On failure the old file is untouched, the temporary file is removed,
// and the reason is returned.
std::optional<std::string> WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

// Where a damaged file went: "<path>.damaged", or ".damaged.2" and on when
// that name is taken. Empty, with the reason in `failure`, when it could not
// be moved aside and must stay where it is.
struct DamagedCopy {
    std::filesystem::path kept;
    std::string failure;
};
DamagedCopy KeepDamaged(const std::filesystem::path& path);

}  // namespace engine::Files
