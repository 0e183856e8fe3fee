#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/failure.h"

namespace engine::Files {

// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> ReadAll(const std::filesystem::path& path);

// The bytes of a regular file of at most maxBytes, or why there are none. A
// pipe, a device or a file too large is refused before it is read, so it can
// neither hang the game nor fill its memory.
struct FileBytes {
    std::optional<std::string> bytes;
    std::string failure;
};
FileBytes ReadRegular(const std::filesystem::path& path, std::size_t maxBytes);

// Replaces the file atomically: the bytes go to a temporary file of a fresh
// name in the same folder, are flushed to disk, the temporary file is renamed
// over the old one and the folder is flushed, so the rename survives a power
// cut. On failure the old file is untouched, the temporary file is removed,
// and the reason is returned. The first write to a path in a run also removes
// the temporary files of that path an earlier, killed run left behind.
Failure WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

// Where a damaged file went: "<path>.damaged", or ".damaged.2" and on when
// that name is taken. Empty, with the reason in `failure`, when it could not
// be moved aside and must stay where it is.
struct DamagedCopy {
    std::filesystem::path kept;
    std::string failure;
};
DamagedCopy KeepDamaged(const std::filesystem::path& path);

}  // namespace engine::Files
