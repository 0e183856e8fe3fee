#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

// Process-wide application services. The runner configures them at start-up;
// tests set what they need.
namespace Application {
// Folder for the save file and preferences; created on first use. Changing
// it settles what is still being written to the old one.
const std::filesystem::path& persistentDataPath();
void SetPersistentDataPath(std::filesystem::path path);

// Folder holding scenes/ and the other authored data.
const std::filesystem::path& contentPath();
void SetContentPath(std::filesystem::path path);

// The package identifier, a build setting.
std::string_view identifier();
// "Linux", "Android", ...
std::string_view platform();

// Opens a link with the system's opener. Only http, https and market links
// are handed on; anything else is refused with an error line.
bool OpenURL(std::string_view url);
// Replaces how accepted links are opened (headless: logged; tests: recorded).
using UrlOpener = std::function<void(const std::string& url)>;
void SetUrlOpener(UrlOpener opener);
bool IsAllowedUrl(std::string_view url);
// A link that could not be opened, refused here or failed in the opener
// (which may find out frames later), for the message popup to tell the
// player; only the latest is kept.
void ReportLinkFailure(std::string url);
std::optional<std::string> TakeLinkFailure();

// Also waits, like Settle(), so nothing saved is lost when the game ends.
void Quit();
// True once Quit() was called. A SIGTERM or SIGINT caught since the last
// call becomes Quit() here, on the frame loop's thread.
bool quitRequested();
void ClearQuit();
// From now on SIGTERM and SIGINT ask for the ordinary quit instead of ending
// the process wherever it is, perhaps halfway through writing a file.
void QuitOnSignals();

NetworkReachability internetReachability();
// A fixed answer (headless, tests) or the real check (desktop).
void SetReachability(std::function<NetworkReachability()> check);
// The real check: reachable when the system has a default route.
NetworkReachability SystemReachability();

// Work finished off the main thread (the save file's writer) adds how to wait
// for it. Settle() waits for all of it at the points where play may stop: a
// scene left, the game paused, quit asked for, the data folder changed, the
// engine shut down. Main thread only.
void AddSettleHook(std::function<void()> wait);
void Settle();

// Kept as values; the desktop shell reads them.
extern int targetFrameRate;
extern int sleepTimeout;
// The display's refresh rate in hertz, as the shell reports it.
extern int displayRefreshRate;
}  // namespace Application

namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

}  // namespace engine
