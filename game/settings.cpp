/*
 * Keeps the player's settings in one cached copy, backed by the preferences. Current fills the
 * cache on first use through Read, which checks the values one by one; Change replaces the cache,
 * writes the preferences and passes the volumes to the mixer. Read and Write must use the same
 * keys and number kinds, or a stored setting is lost at the next start.
 */
#include "game/settings.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"

namespace {
namespace Prefs = engine::PlayerPrefs;

// Empty until the first Current, Change or Reload of the run.
std::optional<GameSettings> current;

// Both limits are allowed. A value outside them is replaced by the fallback, not clamped: a
// lookSensitivity of 3.5 becomes 1, not 3.
float ReadFloat(std::string_view key, float fallback, float min, float max) {
    if (!Prefs::HasKey(key)) return fallback;
    // NAN stands for a key that is present but yields no number. It needs the isfinite test, since
    // comparisons with NAN are false and the range checks alone would let it through.
    float v = Prefs::GetFloat(key, NAN);
    if (!std::isfinite(v) || v < min || v > max) {
        engine::Log::Error("Setting " + std::string(key) + " in the preferences is not a number from " +
                           std::to_string(min) + " to " + std::to_string(max) + "; using " + std::to_string(fallback));
        return fallback;
    }
    return v;
}

bool ReadSwitch(std::string_view key, bool fallback) {
    if (!Prefs::HasKey(key)) return fallback;
    // The fallback of -1 is neither switch value, so an entry that yields no integer is reported
    // as damaged too.
    int v = Prefs::GetInt(key, -1);
    if (v != 0 && v != 1) {
        engine::Log::Error("Setting " + std::string(key) + " in the preferences is not 0 or 1; using " +
                           std::to_string(int(fallback)));
        return fallback;
    }
    return v == 1;
}

GameSettings Read() {
    // d stays untouched and supplies the defaults, so they are stated once, in the struct.
    GameSettings d, s;
    s.masterVolume = ReadFloat("masterVolume", d.masterVolume, 0.0f, 1.0f);
    s.musicVolume = ReadFloat("musicVolume", d.musicVolume, 0.0f, 1.0f);
    s.lookSensitivity =
        ReadFloat("lookSensitivity", d.lookSensitivity, GameSettings::kMinSensitivity, GameSettings::kMaxSensitivity);
    s.invertLook = ReadSwitch("invertLook", d.invertLook);
    s.renderScale =
        ReadFloat("renderScale", d.renderScale, GameSettings::kMinRenderScale, GameSettings::kMaxRenderScale);
    s.renderScaleMeasured = ReadSwitch("renderScaleMeasured", d.renderScaleMeasured);
    s.fullDetail = ReadSwitch("fullDetail", d.fullDetail);
    s.detailMeasured = ReadSwitch("detailMeasured", d.detailMeasured);
    s.fullScreen = ReadSwitch("fullScreen", d.fullScreen);
    s.captions = ReadSwitch("captions", d.captions);
    return s;
}

void Write(const GameSettings& s) {
    Prefs::SetFloat("masterVolume", s.masterVolume);
    Prefs::SetFloat("musicVolume", s.musicVolume);
    Prefs::SetFloat("lookSensitivity", s.lookSensitivity);
    // Switches are stored as 0 or 1, the two values ReadSwitch accepts.
    Prefs::SetInt("invertLook", s.invertLook);
    Prefs::SetFloat("renderScale", s.renderScale);
    Prefs::SetInt("renderScaleMeasured", s.renderScaleMeasured);
    Prefs::SetInt("fullDetail", s.fullDetail);
    Prefs::SetInt("detailMeasured", s.detailMeasured);
    Prefs::SetInt("fullScreen", s.fullScreen);
    Prefs::SetInt("captions", s.captions);
}
}  // namespace

const GameSettings& GameSettings::Current() {
    if (!current) current = Read();
    return *current;
}

void GameSettings::Change(const GameSettings& changed) {
    // The cache is replaced first because ApplyVolumes reads its values back through Current.
    current = changed;
    Write(changed);
    ApplyVolumes();
}

void GameSettings::Reload() {
    // The preferences must be reloaded before Read, or it would see the old values again. Volumes
    // are not applied here; a caller that wants them heard calls ApplyVolumes.
    Prefs::Reload();
    current = Read();
}

void GameSettings::ApplyVolumes() {
    // Settings can be changed with no engine running; there is then no mixer to set.
    if (!engine::Engine::exists()) return;
    auto& mixer = engine::AudioSystem::Current();
    mixer.SetMasterScale(Current().masterVolume);
    mixer.SetGroupVolume("music", Current().musicVolume);
}
