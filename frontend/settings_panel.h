#pragma once
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

// The settings panel, on the panel itself: its sliders and switches show
// the stored settings when it opens, and each change is stored and applied
// at once. Its Back button, Escape or a gamepad's east button close it.
class SettingsPanel : public engine::Component {
    HF_COMPONENT(SettingsPanel)
public:
    engine::Slider* MasterVolume = nullptr;
    engine::Slider* MusicVolume = nullptr;
    engine::Slider* LookSensitivity = nullptr;
    engine::Slider* RenderScale = nullptr;
    engine::Text* InvertLookText = nullptr;
    engine::Text* FullScreenText = nullptr;
    engine::Text* CaptionsText = nullptr;
    engine::Text* FullDetailText = nullptr;

    // Some settings panel shows: the back key is its own then.
    static bool anyOpen() { return openCount_ > 0; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetMasterVolume(float v);
    void SetMusicVolume(float v);
    void SetLookSensitivity(float v);
    void SetRenderScale(float v);
    void ToggleInvertLook();
    void ToggleFullScreen();
    void ToggleCaptions();
    void ToggleFullDetail();
    void Close();

    void Reflect(engine::Fields& f) override;
    static void RegisterOperations(engine::OperationRegistrar<SettingsPanel>& r);

private:
    void Show();
    static inline int openCount_ = 0;
};

// Lets a gamepad's d-pad walk the buttons and sliders a tap could reach, in
// reading order (rows from the top, each from the left): the focused one is
// drawn framed, south presses it, left and right move a focused slider.
// While a modal panel shows only its widgets take part; with none, only
// when `FreeScreen` is set (a menu, not the gameplay HUD).
class PadMenuFocus : public engine::Component {
    HF_COMPONENT(PadMenuFocus)
public:
    bool FreeScreen = true;

    void Update() override;
    void Reflect(engine::Fields& f) override { f("FreeScreen", FreeScreen); }
};
