#pragma once
#include <string_view>

// The player's own settings, kept in the preferences file and read by
// whoever applies them: the mixer, the look, the window. Changes are
// written at once; a missing or damaged value is its default (a damaged one
// with an error line).
struct GameSettings {
    float masterVolume = 1.0f;     // 0..1, under the menu's sound switch
    float musicVolume = 1.0f;      // 0..1
    float lookSensitivity = 1.0f;  // times the phone's look speed
    bool invertLook = false;
    float renderScale = 1.0f;         // of the window's pixels the 3D view is drawn at
    bool renderScaleMeasured = true;  // chosen at each start, until the player sets it
    bool fullDetail = true;           // shadows and relief; off on a machine too slow for them
    bool detailMeasured = true;       // chosen with the scale, until the player sets it
    bool fullScreen = false;
    bool captions = false;

    static constexpr float kMinSensitivity = 0.25f, kMaxSensitivity = 3.0f;
    static constexpr float kMinRenderScale = 0.25f, kMaxRenderScale = 1.0f;

    // As last read or changed in this run; read from the file on first use.
    static const GameSettings& Current();
    // Stores a changed copy, then applies its volumes to the current engine.
    static void Change(const GameSettings& changed);
    // Reads the file again (a restart, or a test).
    static void Reload();
    // The volumes of the current settings, on the current engine's mixer.
    static void ApplyVolumes();
};
