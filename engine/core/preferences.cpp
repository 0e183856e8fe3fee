/*
 * Holds the preferences as one JSON object in memory, read from the file on first access and
 * written back whole after each change. Getters and setters reach it through Prefs(), and whatever
 * changes it then calls Store(). The flag damagedFileHeld ties reading to writing: set while
 * loading, it keeps Store() from touching the file until a later load clears it.
 */
#include "engine/core/preferences.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine {
namespace {
using nlohmann::json;

// Empty means not read yet; a missing or damaged file gives an empty object instead, so it is not
// read again on each access.
std::optional<json> cache;
// A damaged file that could not be moved aside is never overwritten.
bool damagedFileHeld = false;

// A damaged file is not trusted, but its bytes are not lost to the next setting either.
void KeepDamagedFile() {
    const std::string damaged =
        "Preferences file is damaged, starting with empty preferences: " + PlayerPrefs::FilePath().string();
    auto copy = Files::KeepDamaged(PlayerPrefs::FilePath());
    damagedFileHeld = copy.kept.empty();
    if (damagedFileHeld)
        Log::Error(damaged + "; " + copy.failure +
                   "; the file is left as it is and preferences are kept in memory only");
    else
        Log::Error(damaged + "; kept as " + copy.kept.string());
}

json ReadFile() {
    damagedFileHeld = false;
    std::error_code error;
    // A missing file is no damage and gives no error line. The error_code form returns false
    // instead of throwing when the check itself fails.
    if (!std::filesystem::exists(PlayerPrefs::FilePath(), error)) return json::object();
    auto file = Files::ReadRegular(PlayerPrefs::FilePath(), PlayerPrefs::fileLimits.maxBytes);
    std::string failure;
    auto parsed = file.bytes ? ParseLimitedJson(*file.bytes, PlayerPrefs::fileLimits, failure) : std::nullopt;
    // Unreadable, oversized, too deeply nested and malformed files all end here, and so does valid
    // JSON such as [1], which has no keys to look up.
    if (!parsed || !parsed->is_object()) {
        KeepDamagedFile();
        return json::object();
    }
    return std::move(*parsed);
}

// One member a line, as dump(4) writes flat preferences; a nested value stays
// on its line, so its depth cannot swell the file with indentation.
std::string Print(const json& prefs) {
    if (prefs.empty()) return "{}";
    std::string out = "{";
    const char* separator = "\n";
    for (auto& [key, value] : prefs.items()) {
        out += separator;
        // The key goes through dump() to be quoted and escaped. The separator turns into a comma
        // only after the first member, so none trails the last.
        out += "    " + json(key).dump() + ": " + value.dump();
        separator = ",\n";
    }
    return out + "\n}";
}

json& Prefs() {
    if (!cache) cache = ReadFile();
    return *cache;
}

void Store() {
    // Callers go through Prefs() before this, so a first load has already settled the flag.
    if (damagedFileHeld) return;  // its error line said so already
    if (auto failure = Files::WriteAtomic(PlayerPrefs::FilePath(), Print(Prefs())))
        Log::Error("Could not write preferences " + PlayerPrefs::FilePath().string() + ": " + failure.reason());
}

template <class T, class Test>
T Get(std::string_view key, T fallback, Test isKind) {
    auto it = Prefs().find(key);
    // A value of the wrong kind counts as absent and is not converted: GetInt on a stored "5" or
    // 2.5 gives the fallback.
    if (it == Prefs().end() || !isKind(*it)) return fallback;
    return it->template get<T>();
}
}  // namespace

std::filesystem::path PlayerPrefs::FilePath() { return Application::persistentDataPath() / "preferences.json"; }

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    return Get<int>(key, fallback, [](const json& j) { return j.is_number_integer(); });
}
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    // Whole numbers pass too, so a value stored by SetInt can be read as a float.
    return Get<float>(key, fallback, [](const json& j) { return j.is_number(); });
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    return Get<std::string>(key, std::string(fallback), [](const json& j) { return j.is_string(); });
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Prefs()[std::string(key)] = value;
    Store();
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Prefs()[std::string(key)] = value;
    Store();
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Prefs()[std::string(key)] = std::string(value);
    Store();
}
bool PlayerPrefs::HasKey(std::string_view key) { return Prefs().contains(key); }
void PlayerPrefs::DeleteKey(std::string_view key) {
    Prefs().erase(std::string(key));
    Store();
}
void PlayerPrefs::DeleteAll() {
    // Prefs() loads the file first if needed, so a damaged one is set aside before "{}" is
    // written.
    Prefs() = json::object();
    Store();
}
// Values that were kept in memory only are lost here, and the next access tries again to move a
// damaged file aside.
void PlayerPrefs::Reload() { cache.reset(); }

}  // namespace engine
