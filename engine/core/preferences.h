#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/limited_json.h"

namespace engine {

// Key-value preferences kept in one JSON file ("preferences.json") in the
// persistent data folder. Every change is written at once, atomically; a
// damaged file gives an error line and empty preferences, and is kept as
// "preferences.json.damaged" (or a numbered copy) before anything replaces it.
namespace PlayerPrefs {
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0.0f);
std::string GetString(std::string_view key, std::string_view fallback = "");
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
// Forgets what was read, so the next access reads the file again.
void Reload();
std::filesystem::path FilePath();
// The game's own keys are a few flat values; a megabyte is a thousand times that.
inline constexpr JsonLimits fileLimits{1 << 20, 32};
}  // namespace PlayerPrefs

}  // namespace engine
