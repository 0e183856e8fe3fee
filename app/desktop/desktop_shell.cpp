#include "app/desktop/desktop_shell.h"

#include <SDL.h>

#include "app/desktop/imgui_layer.h"
#include "app/desktop/ui_painter.h"
#include "engine/control/first_person_controller.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/renderer.h"
#include "engine/render/stillness.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"
#include "game/settings.h"

namespace app {
namespace {
constexpr double kSettleMargin = 0.25;  // seconds
}  // namespace

DesktopShell::DesktopShell(engine::Engine& engine, const ShellSettings& settings)
    : engine_(engine), window_(settings.window), input_(engine) {
    if (!window_.open()) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Log::Warning(std::string("No game controllers: ") + SDL_GetError());
    imgui_ = std::make_unique<ImGuiLayer>(window_.window(), window_.context());
    renderer_ = std::make_unique<engine::Renderer>(settings.contentDir);
    renderer_->SetAreaCulling(settings.areaCulling);
    renderer_->SetStaticBatching(settings.staticBatching);
    ui_ = std::make_unique<UiPainter>(renderer_->textures(), imgui_->font());
    ChooseStartScale(settings);
}

void DesktopShell::ChooseStartScale(const ShellSettings& settings) {
    const GameSettings& current = GameSettings::Current();
    settingAtStart_ = current.renderScale;
    if (settings.renderScale)
        startScale_ = *settings.renderScale;
    else if (!current.renderScaleMeasured)
        startScale_ = current.renderScale;
    else if (settings.measureRenderScale)
        probe_.emplace(current.detailMeasured);
    else
        startScale_ = 1.0f;
}

float DesktopShell::viewScale() const {
    if (probe_ && !probe_->done()) return probe_->scale();
    const float setting = GameSettings::Current().renderScale;
    return setting != settingAtStart_ ? setting : startScale_;
}

// While the start measures, its own detail: full first, whatever the last
// start chose.
bool DesktopShell::viewFullDetail() const {
    const GameSettings& current = GameSettings::Current();
    if (probe_ && !probe_->done() && current.detailMeasured) return !probe_->lessDetail();
    return current.fullDetail;
}

DesktopShell::~DesktopShell() {
    input_.ClosePads();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // GL objects go while the context still lives.
    ui_.reset();
    renderer_.reset();
    imgui_.reset();
}

bool DesktopShell::ready() const { return window_.open() && renderer_ && renderer_->ready(); }

const engine::RenderStats& DesktopShell::renderStats() const {
    static const engine::RenderStats none;
    return renderer_ ? renderer_->stats() : none;
}

bool DesktopShell::Frame(float deltaTime) {
    if (!ready()) return false;
    PumpEvents();
    Step(deltaTime);
    MeasureFrame(deltaTime);
    // The frame before is finished and goes up only now: a software
    // renderer's threads draw its view while this one steps, works out what
    // the next view draws and sends its shadow maps.
    PrepareView();
    renderer_->DrawShadows();
    if (unshown_ != Unshown::Nothing) Present();
    DrawView();
    glFlush();
    unshown_ = Unshown::View;
    return !closed_ && !engine::Application::quitRequested();
}

// The start measurement times whole frames as the player gets them, from
// one frame's step to the next, without waiting for the screen's refresh;
// only once the player's view has stood long enough for its still parts to
// be merged, as it is drawn from then on.
void DesktopShell::MeasureFrame(float deltaTime) {
    if (!probe_ || probe_->done()) return;
    viewedSeconds_ = playerView_ ? viewedSeconds_ + deltaTime : 0.0;
    const bool timed = viewedSeconds_ > engine::StillnessTracker::kSettleSeconds + kSettleMargin;
    if (timed != (measuredFrameStart_ != 0)) window_.SetVsync(!timed);
    if (!timed) {
        measuredFrameStart_ = 0;
        return;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    if (measuredFrameStart_ != 0)
        probe_->Add(float(double(now - measuredFrameStart_) / double(SDL_GetPerformanceFrequency())));
    measuredFrameStart_ = now;
    if (!probe_->done()) return;
    window_.SetVsync(true);
    TakeMeasuredScale();
}

namespace {
// The player may not come back: what the game saved goes to disk now.
bool LeavesThePlayer(const SDL_Event& event) {
    return event.type == SDL_APP_WILLENTERBACKGROUND ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST);
}
}  // namespace

void DesktopShell::PumpEvents() {
    int width = 0, height = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(window_.window(), &width, &height);
    window_.DrawableSize(drawableWidth, drawableHeight);
    input_.SetViewport(width, height, drawableWidth, drawableHeight);
    input_.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        imgui_->Process(event);
        input_.Handle(event);
        if (LeavesThePlayer(event)) engine::Application::Settle();
    }
    closed_ = closed_ || input_.quitRequested();
    ApplyWindowSettings();
}

// F11 flips the full-screen setting, which the window follows.
void DesktopShell::ApplyWindowSettings() {
    if (input_.fullscreenToggled()) {
        GameSettings changed = GameSettings::Current();
        changed.fullScreen = !changed.fullScreen;
        GameSettings::Change(changed);
    }
    window_.SetFullscreen(GameSettings::Current().fullScreen);
}

void DesktopShell::Step(float deltaTime) {
    ApplyInput();
    engine_.Step(deltaTime);
}

// The on-screen stick sets the move input while it is pushed and clears it
// once when let go; otherwise it leaves the input to whoever else steers (an
// input script's walk), and a zero input lets the keys' move axis steer.
void DesktopShell::ApplyInput() {
    walking_ = false;
    playerView_ = false;
    // An open modal panel owns the screen: a stick already held yields to
    // it too, and the stick is not drawn. (The look area, a widget, takes no
    // taps under a modal.)
    const bool yield = engine::TopModal(engine_) != nullptr;
    glm::vec2 stick = yield ? glm::vec2(0.0f) : input_.stickInput();
    bool held = stick != glm::vec2(0.0f);
    for (engine::Scene* scene : {&engine_.activeScene(), &engine_.persistentScene()})
        for (auto* controller : scene->FindObjectsOfType<engine::FirstPersonController>()) {
            // Held still (under a house's first panel), the player still looks at the house.
            playerView_ = playerView_ || controller->gameObject().activeInHierarchy();
            if (!controller->isActiveAndEnabled()) continue;
            walking_ = !yield;
            if (held || stickHeld_) controller->moveInput = stick;
        }
    stickHeld_ = held;
    input_.AllowPointerHold(walking_);
}

void DesktopShell::Draw() {
    if (!ready()) return;
    DrawView();
    DrawOver();
    unshown_ = Unshown::Frame;
}

void DesktopShell::FinishFrame() {
    if (unshown_ != Unshown::View) return;
    DrawOver();
    unshown_ = Unshown::Frame;
}

void DesktopShell::DrawOver() {
    int width = 0, height = 0;
    window_.DrawableSize(width, height);
    imgui_->BeginFrame();
    glm::vec2 screen{float(width), float(height)};
    ImVec2 display = ImGui::GetIO().DisplaySize;
    ui_->Draw(engine_, ImGui::GetBackgroundDrawList(), screen, display);
    // A gamepad walks in place of the on-screen stick.
    if (walking_ && !engine::Input::gamepadConnected()) DrawStick(screen, display);
    DrawFocus(screen, display);
    // Only now, the HUD's lists made: the view may still be being drawn.
    renderer_->PutUp();
    imgui_->EndFrame();
}

void DesktopShell::PrepareView() {
    int width = 0, height = 0;
    window_.DrawableSize(width, height);
    renderer_->SetRenderScale(viewScale());
    const bool fullDetail = viewFullDetail();
    renderer_->SetShadows(fullDetail);
    renderer_->SetNormalMaps(fullDetail);
    renderer_->Prepare(&engine_.activeScene(), &engine_.persistentScene(), width, height);
    viewPrepared_ = true;
}

void DesktopShell::DrawView() {
    if (!viewPrepared_) PrepareView();
    renderer_->Draw();
    viewPrepared_ = false;
}

// The settings show the choice as the slider and the switch would have set
// it, unless the player has moved them meanwhile.
void DesktopShell::TakeMeasuredScale() {
    engine::Log::Info(probe_->Report());
    startScale_ = probe_->scale();
    GameSettings shown = GameSettings::Current();
    if (shown.detailMeasured) shown.fullDetail = !probe_->lessDetail();
    if (shown.renderScale == settingAtStart_) settingAtStart_ = shown.renderScale = startScale_;
    GameSettings::Change(shown);
}

// The widget a gamepad's d-pad rests on gets a frame.
void DesktopShell::DrawFocus(glm::vec2 screen, ImVec2 display) {
    engine::GameObject* focused = engine_.GetSystem<engine::EventSystem>().focused.get();
    if (!focused || !focused->activeInHierarchy()) return;
    auto rect = engine::LayoutRect(*focused, screen);
    if (!rect) return;
    glm::vec2 scale = glm::vec2(display.x, display.y) / screen;
    ImVec2 min(rect->min.x * scale.x - 4, (screen.y - rect->max.y) * scale.y - 4);
    ImVec2 max(rect->max.x * scale.x + 4, (screen.y - rect->min.y) * scale.y + 4);
    ImGui::GetForegroundDrawList()->AddRect(min, max, IM_COL32(235, 200, 90, 255), 6.0f, 0, 4.0f);
}

void DesktopShell::DrawStick(glm::vec2 screen, ImVec2 display) {
    ImDrawList* list = ImGui::GetForegroundDrawList();
    glm::vec2 scale = glm::vec2(display.x, display.y) / screen;
    auto at = [&](glm::vec2 p) { return ImVec2(p.x * scale.x, (screen.y - p.y) * scale.y); };
    ImVec2 centre = at(input_.stickCentre()), knob = at(input_.stickCentre() + input_.stickKnob());
    float r = input_.stickRadius() * scale.y;
    list->AddCircleFilled(centre, r, IM_COL32(255, 255, 255, 28), 48);
    list->AddCircle(centre, r, IM_COL32(255, 255, 255, 70), 48, 2.0f);
    list->AddCircleFilled(knob, r * 0.42f, IM_COL32(255, 255, 255, 90), 32);
}

FrameImage DesktopShell::Capture() {
    FinishFrame();
    int width = 0, height = 0;
    window_.DrawableSize(width, height);
    return ReadFramebuffer(width, height);
}

void DesktopShell::Present() {
    FinishFrame();
    unshown_ = Unshown::Nothing;
    if (window_.open()) window_.Present();
}

}  // namespace app
