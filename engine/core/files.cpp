#include "engine/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine::Files {

std::optional<std::string> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

namespace {
// Also called on the save writer's thread: no shared strerror buffer.
std::string Reason(const char* what) { return std::string(what) + ": " + std::generic_category().message(errno); }

std::optional<std::string> WriteFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Reason("write failed");
        }
        bytes.remove_prefix(size_t(n));
    }
    if (::fsync(fd) != 0) return Reason("sync failed");
    return std::nullopt;
}
}  // namespace

std::optional<std::string> WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Reason("cannot create temporary file");
    auto failure = WriteFully(fd, bytes);
    if (::close(fd) != 0 && !failure) failure = Reason("close failed");
    if (!failure && std::rename(temp.c_str(), path.c_str()) != 0) failure = Reason("rename failed");
    if (failure) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
    }
    return failure;
}

namespace {
// Past this many copies something else is wrong, and the file stays put.
constexpr int maxDamagedCopies = 100;

std::filesystem::path DamagedCopyName(const std::filesystem::path& path, int copy) {
    std::filesystem::path name = path;
    return name += ".damaged" + (copy == 1 ? "" : "." + std::to_string(copy));
}

bool Taken(const std::filesystem::path& name) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(name, error));
}
}  // namespace

DamagedCopy KeepDamaged(const std::filesystem::path& path) {
    int copy = 1;
    while (copy <= maxDamagedCopies && Taken(DamagedCopyName(path, copy))) ++copy;
    if (copy > maxDamagedCopies)
        return {{}, "it could not be kept, " + DamagedCopyName(path, 1).string() + " to " +
                        DamagedCopyName(path, maxDamagedCopies).string() + " are all taken"};
    const std::filesystem::path kept = DamagedCopyName(path, copy);
    std::error_code error;
    std::filesystem::rename(path, kept, error);
    if (error) return {{}, "it could not be kept as " + kept.string() + ": " + error.message()};
    return {kept, {}};
}

}  // namespace engine::Files
