#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <system_error>

namespace engine::Files {

namespace {
constexpr std::string_view kTemporaryMark = ".tmp.";
constexpr std::size_t kTemporaryLetters = 8;
}  // namespace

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

std::string TooLarge(std::size_t maxBytes) {
    return "it is larger than the " + std::to_string(maxBytes) + " bytes a file of its kind may have";
}

Failure ReadUpTo(int fd, std::size_t maxBytes, std::string& bytes) {
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Reason("it cannot be read");
        }
        if (n == 0) return {};
        if (bytes.size() + size_t(n) > maxBytes) return TooLarge(maxBytes);  // it grew since fstat
        bytes.append(buffer, size_t(n));
    }
}
}  // namespace

FileBytes ReadRegular(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so opening a pipe returns at once and is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {std::nullopt, Reason("it cannot be opened")};
    FileBytes read;
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        read.failure = Reason("it cannot be examined");
    else if (!S_ISREG(status.st_mode))
        read.failure = "it is not a regular file";
    else if (std::uint64_t(status.st_size) > maxBytes)
        read.failure = TooLarge(maxBytes);
    else {
        std::string bytes;
        bytes.reserve(size_t(status.st_size));
        if (auto failure = ReadUpTo(fd, maxBytes, bytes))
            read.failure = failure.reason();
        else
            read.bytes = std::move(bytes);
    }
    ::close(fd);
    return read;
}

namespace {

Failure WriteFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Reason("write failed");
        }
        bytes.remove_prefix(size_t(n));
    }
    if (::fsync(fd) != 0) return Reason("sync failed");
    return {};
}

// A name nothing else holds, created here and now: whatever another program
// put at a name of its choosing (a symlink above all) is never written through.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temp) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(kTemporaryMark);
        for (std::size_t i = 0; i < kTemporaryLetters; ++i) suffix += letters[random() % (sizeof letters - 1)];
        temp = path;
        temp += suffix;
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The rename is only on disk once its folder is.
Failure SyncFolder(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Reason("cannot open the folder to sync it");
    // Some file systems cannot sync a folder and say so; their renames are as safe as they get.
    Failure failure;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) failure = Reason("folder sync failed");
    ::close(fd);
    return failure;
}
bool IsTemporaryOf(const std::filesystem::path& entry, const std::string& stem) {
    const std::string name = entry.filename().string();
    return name.size() == stem.size() + kTemporaryLetters && name.starts_with(stem);
}

// A run killed halfway through a write leaves its temporary file behind; the
// first write of the next run clears those, so crashes cannot pile them up.
void RemoveLeftTemporariesOnce(const std::filesystem::path& path) {
    // Never destroyed: the save writer's last write may come while statics go.
    static auto& mutex = *new std::mutex;
    static auto& cleared = *new std::set<std::filesystem::path>;
    std::lock_guard lock(mutex);
    if (!cleared.insert(path).second) return;
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    const std::string stem = path.filename().string() + std::string(kTemporaryMark);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code ignored;
        if (IsTemporaryOf(entry.path(), stem) && entry.is_regular_file(ignored) && !entry.is_symlink(ignored))
            std::filesystem::remove(entry.path(), ignored);
    }
}
}  // namespace

Failure WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
    RemoveLeftTemporariesOnce(path);
    std::filesystem::path temp;
    int fd = CreateTemporary(path, temp);
    if (fd < 0) return Reason("cannot create temporary file");
    auto failure = WriteFully(fd, bytes);
    if (::close(fd) != 0 && !failure) failure = Reason("close failed");
    if (!failure && std::rename(temp.c_str(), path.c_str()) != 0) failure = Reason("rename failed");
    if (failure) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return failure;
    }
    return SyncFolder(path);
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
        return {{},
                "it could not be kept, " + DamagedCopyName(path, 1).string() + " to " +
                    DamagedCopyName(path, maxDamagedCopies).string() + " are all taken"};
    const std::filesystem::path kept = DamagedCopyName(path, copy);
    std::error_code error;
    std::filesystem::rename(path, kept, error);
    if (error) return {{}, "it could not be kept as " + kept.string() + ": " + error.message()};
    return {kept, {}};
}

}  // namespace engine::Files
