/*
 * Starts a separate opener process for each link and collects its exit status in later frames.
 * Open rewrites store links through ForDesktop, spawns the program and records the child; Reap,
 * run from FrameStep, drops finished children and reports those that failed.
 */
#include "app/desktop/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "engine/core/application.h"
#include "engine/core/log.h"

extern char** environ;

namespace app {
namespace {
constexpr std::string_view kStoreScheme = "market://";
// The store's pages on the web, by the store link's path: details?id=, search?q=.
constexpr std::pair<std::string_view, std::string_view> kStorePages[] = {
    {"details?", "https://play.google.com/store/apps/details?"},
    {"search?", "https://play.google.com/store/search?"},
};

void Failed(const std::string& line, const std::string& url) {
    engine::Log::Error(line + engine::Log::Printable(url));
    engine::Application::ReportLinkFailure(url);
}
}  // namespace

std::string LinkOpener::ForDesktop(const std::string& url) {
    if (!url.starts_with(kStoreScheme)) return url;
    std::string_view path = std::string_view(url).substr(kStoreScheme.size());
    // Only the prefix is swapped: "details?id=X" keeps "id=X" behind the web page's address. A
    // store link of another form falls through unchanged, which Open takes as having no page.
    for (auto [storePath, page] : kStorePages)
        if (path.starts_with(storePath)) return std::string(page) + std::string(path.substr(storePath.size()));
    return url;
}

void LinkOpener::Open(const std::string& url) {
    const std::string link = ForDesktop(url);
    if (link.starts_with(kStoreScheme)) return Failed("No store page on the desktop for: ", url);
    std::string program = kProgram;
    char* argv[] = {program.data(), const_cast<char*>(link.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number itself, so any nonzero result means
    // failure.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return Failed("Could not start the system's link opener for: ", link);
    children_.push_back({pid, link});
}

void LinkOpener::OpenInCurrentEngine(const std::string& url) {
    if (engine::Engine::exists()) engine::Engine::current().GetSystem<LinkOpener>().Open(url);
}

void LinkOpener::Reap() {
    std::erase_if(children_, [](const Child& child) {
        int status = 0;
        pid_t done = waitpid(child.pid, &status, WNOHANG);
        if (done == 0) return false;  // still running
        // ECHILD means there is no such child left to wait for, so the entry is dropped without a
        // report; after other errors it stays for the next frame.
        if (done < 0 && errno != ECHILD) return false;
        // A nonzero exit code and death by a signal both count as failure.
        if (done > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            Failed("The system's link opener could not open: ", child.url);
        return true;
    });
}

}  // namespace app
