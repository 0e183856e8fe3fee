/*
 * Keeps the process-wide state in file-level variables: folders, the quit flag, the link opener,
 * the reachability check and the hooks that wait for unfinished work. The runner replaces the
 * defaults through the setters. A signal only raises an atomic flag, which the frame loop turns
 * into a real Quit when it asks quitRequested. Quitting and changing the data folder both run the
 * hooks through Settle.
 */
#include "engine/core/application.h"

#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/core/log.h"

#ifndef HF_PACKAGE_ID
// Used only when the build does not define an identifier itself.
#define HF_PACKAGE_ID "com.hushfall.game"
#endif

namespace engine {
namespace {
std::filesystem::path dataPath;
std::filesystem::path content;
bool quit = false;
// Set by the signal handler, so it must be lock-free to be safe there.
std::atomic<bool> quitSignalled = false;
// Stops the build on a platform where the atomic would need a lock, which a signal handler must
// not take.
static_assert(std::atomic<bool>::is_always_lock_free);
// Until SetUrlOpener replaces it, an accepted link is only logged.
Application::UrlOpener opener = [](const std::string& url) { Log::Info("Open link: " + url); };
std::optional<std::string> failedLink;
std::vector<std::function<void()>> settleHooks;
std::function<NetworkReachability()> reachability = [] { return NetworkReachability::ReachableViaLocalArea; };

// An empty variable counts as unset, so the search goes on from XDG_DATA_HOME to HOME and last to
// the current folder.
std::filesystem::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hushfall";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "hushfall";
    return std::filesystem::current_path() / "hushfall-data";
}
}  // namespace

int Application::targetFrameRate = -1;
int Application::sleepTimeout = SleepTimeout::SystemSetting;
int Application::displayRefreshRate = 60;

// The default is worked out once, but the folder is created again on each call if it has gone. The
// path is returned even when creating it fails.
const std::filesystem::path& Application::persistentDataPath() {
    if (dataPath.empty()) dataPath = DefaultDataPath();
    std::error_code ignored;
    std::filesystem::create_directories(dataPath, ignored);
    return dataPath;
}
void Application::SetPersistentDataPath(std::filesystem::path path) {
    Settle();
    dataPath = std::move(path);
}

const std::filesystem::path& Application::contentPath() { return content; }
void Application::SetContentPath(std::filesystem::path path) { content = std::move(path); }

std::string_view Application::identifier() { return HF_PACKAGE_ID; }
std::string_view Application::platform() {
#if defined(__ANDROID__)
    return "Android";
#else
    return "Linux";
#endif
}

bool Application::IsAllowedUrl(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://", "market://"})
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
    return false;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsAllowedUrl(url)) {
        Log::Error("Refused to open a link that is not http, https or market: " + std::string(url));
        ReportLinkFailure(std::string(url));
        return false;
    }
    // True means only that the link was handed on; a later failure comes back through
    // ReportLinkFailure.
    opener(std::string(url));
    return true;
}

void Application::SetUrlOpener(UrlOpener o) { opener = std::move(o); }

void Application::ReportLinkFailure(std::string url) { failedLink = std::move(url); }
// Taking empties the slot, so one failure is told once.
std::optional<std::string> Application::TakeLinkFailure() { return std::exchange(failedLink, std::nullopt); }

void Application::Quit() {
    quit = true;
    Settle();
}
bool Application::quitRequested() {
    // The exchange clears the signal as it is read, so one signal causes one Quit; the quit flag
    // itself stays set until ClearQuit.
    if (quitSignalled.exchange(false)) Quit();
    return quit;
}
void Application::ClearQuit() { quit = false; }

void Application::QuitOnSignals() {
    struct sigaction action {};
    // The handler does nothing but store the flag, since locking, allocating or running the hooks
    // is not allowed there.
    action.sa_handler = [](int) { quitSignalled = true; };
    action.sa_flags = SA_RESTART;  // the writer's system calls go on undisturbed
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

// No hook is ever removed, so whatever it captures must live as long as Settle may still be
// called.
void Application::AddSettleHook(std::function<void()> wait) { settleHooks.push_back(std::move(wait)); }
void Application::Settle() {
    for (auto& wait : settleHooks) wait();
}

NetworkReachability Application::internetReachability() { return reachability(); }

// The kind of link is not told apart: a default route counts as local area. If the table cannot be
// opened, the loop never runs and the answer is not reachable.
NetworkReachability Application::SystemReachability() {
    // Destination 00000000 in the kernel's route table is the default route.
    std::ifstream routes("/proc/net/route");
    std::string interface, destination;
    std::getline(routes, interface);  // header
    while (routes >> interface >> destination) {
        if (destination == "00000000") return NetworkReachability::ReachableViaLocalArea;
        // Skips the remaining columns, so the next pass starts at the next line's interface name.
        routes.ignore(1 << 12, '\n');
    }
    return NetworkReachability::NotReachable;
}
void Application::SetReachability(std::function<NetworkReachability()> check) { reachability = std::move(check); }

}  // namespace engine
