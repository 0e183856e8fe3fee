#include "engine/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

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
std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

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

}  // namespace engine::Files
