#pragma once
#include <imgui.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "app/desktop/desktop_window.h"
#include "app/desktop/frame_image.h"
#include "app/desktop/render_scale.h"
#include "app/desktop/sdl_input.h"

namespace engine {
class Engine;
class Renderer;
struct RenderStats;
}  // namespace engine

namespace app {

class ImGuiLayer;
class UiPainter;

struct ShellSettings {
    std::filesystem::path contentDir;
    WindowSettings window;
    // The 3D view's share of the window's pixels for this run; when not
    // given, the player's own setting, else measured on the first frames of
    // a walk (else full size).
    std::optional<float> renderScale;
    bool measureRenderScale = true;
    bool areaCulling = true;
    bool staticBatching = true;
};

// The window around a running engine: each frame it takes SDL's events,
// feeds the pointers and keys to the engine and the stick to the
// first-person controllers, steps it, and draws the 3D view with the
// canvas widgets over it, the view at a render scale chosen at start.
class DesktopShell {
public:
    DesktopShell(engine::Engine& engine, const ShellSettings& settings);
    ~DesktopShell();
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    // False when no window or GL context could be made (logged).
    bool ready() const;

    // Events, input, one engine step of `deltaTime` seconds, the frame
    // before finished and shown, this one's view drawn. False once the
    // window was closed or the game asked to quit.
    bool Frame(float deltaTime);
    // The parts of Frame, for tests: PumpEvents, Step, a whole frame drawn,
    // Present.
    void PumpEvents();
    void Step(float deltaTime);
    void Draw();
    // The frame last drawn, before Present (finished first when Frame
    // left only its view).
    FrameImage Capture();
    void Present();

    SdlInput& input() { return input_; }
    const engine::RenderStats& renderStats() const;
    // The scale the 3D view is drawn at in the next frame, and whether with
    // its shadows and relief.
    float viewScale() const;
    bool viewFullDetail() const;
    bool closed() const { return closed_; }

private:
    void ApplyInput();
    void ApplyWindowSettings();
    void ChooseStartScale(const ShellSettings& settings);
    void MeasureFrame(float deltaTime);
    void TakeMeasuredScale();
    // A frame's parts: the 3D view worked out, then drawn (prepared first
    // when nobody did), then put up with the HUD over it.
    void PrepareView();
    void DrawView();
    void DrawOver();
    // The HUD over a view drawn alone, so the frame is whole.
    void FinishFrame();
    void DrawStick(glm::vec2 screen, ImVec2 display);
    void DrawFocus(glm::vec2 screen, ImVec2 display);

    engine::Engine& engine_;
    DesktopWindow window_;
    std::unique_ptr<ImGuiLayer> imgui_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<UiPainter> ui_;
    SdlInput input_;
    std::optional<RenderScaleProbe> probe_;
    double viewedSeconds_ = 0.0;  // the player's view has stood, while the start measures
    Uint64 measuredFrameStart_ = 0;
    float startScale_ = 1.0f;
    float settingAtStart_ = 1.0f;  // the player moving the slider outranks the start's choice
    bool closed_ = false;
    bool viewPrepared_ = false;  // PrepareView ran, the view is not drawn yet
    // What is drawn and not shown: the view alone (left by Frame for the
    // next to finish), or a whole frame.
    enum class Unshown { Nothing, View, Frame };
    Unshown unshown_ = Unshown::Nothing;
    bool walking_ = false;     // a first-person controller takes the stick: show it
    bool playerView_ = false;  // a player stands in the scene: the view the measurement times
    bool stickHeld_ = false;   // the on-screen stick steered in the last frame
};

}  // namespace app
