#include "app/desktop/desktop_shell.h"

#include "app/desktop/imgui_layer.h"
#include "app/desktop/ui_painter.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/physics/first_person_controller.h"
#include "engine/render/gl/renderer.h"
#include "engine/ui/ui_layout.h"

namespace app {

DesktopShell::DesktopShell(engine::Engine& engine, const ShellSettings& settings)
    : engine_(engine), window_(settings.window), input_(engine) {
    if (!window_.open()) return;
    imgui_ = std::make_unique<ImGuiLayer>(window_.window(), window_.context());
    renderer_ = std::make_unique<engine::Renderer>(settings.contentDir);
    ui_ = std::make_unique<UiPainter>(renderer_->textures(), imgui_->font());
}

DesktopShell::~DesktopShell() {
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
    Draw();
    Present();
    return !closed_ && !engine::Application::quitRequested();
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
    if (input_.fullscreenToggled()) window_.ToggleFullscreen();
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
    // An open modal panel owns the screen: a stick already held yields to
    // it too, and the stick is not drawn. (The look area, a widget, takes no
    // taps under a modal.)
    const bool yield = engine::TopModal(engine_) != nullptr;
    glm::vec2 stick = yield ? glm::vec2(0.0f) : input_.stickInput();
    bool held = stick != glm::vec2(0.0f);
    for (engine::Scene* scene : {&engine_.activeScene(), &engine_.persistentScene()})
        for (auto* controller : scene->FindObjectsOfType<engine::FirstPersonController>()) {
            if (!controller->isActiveAndEnabled()) continue;
            walking_ = !yield;
            if (held || stickHeld_) controller->moveInput = stick;
        }
    stickHeld_ = held;
}

void DesktopShell::Draw() {
    if (!ready()) return;
    int width = 0, height = 0;
    window_.DrawableSize(width, height);
    renderer_->Render(&engine_.activeScene(), &engine_.persistentScene(), width, height);
    imgui_->BeginFrame();
    glm::vec2 screen{float(width), float(height)};
    ImVec2 display = ImGui::GetIO().DisplaySize;
    ui_->Draw(engine_, ImGui::GetBackgroundDrawList(), screen, display);
    if (walking_) DrawStick(screen, display);
    imgui_->EndFrame();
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
    int width = 0, height = 0;
    window_.DrawableSize(width, height);
    return ReadFramebuffer(width, height);
}

void DesktopShell::Present() {
    if (window_.open()) window_.Present();
}

}  // namespace app
