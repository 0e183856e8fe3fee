#include "app/desktop/desktop_shell.h"

#include <imgui.h>

#include "app/desktop/imgui_layer.h"
#include "app/desktop/ui_painter.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/first_person_controller.h"
#include "engine/render/gl/renderer.h"

namespace app {
namespace {
template <class F>
void ForEachController(engine::GameObject& object, F&& f) {
    if (!object.activeInHierarchy()) return;
    for (auto& component : object.components())
        if (auto* controller = dynamic_cast<engine::FirstPersonController*>(component.get());
            controller && controller->isActiveAndEnabled())
            f(*controller);
    for (auto& child : object.children()) ForEachController(*child, f);
}
}  // namespace

DesktopShell::DesktopShell(engine::Engine& engine, const ShellSettings& settings)
    : engine_(engine), window_(settings.window) {
    if (!window_.open()) return;
    imgui_ = std::make_unique<ImGuiLayer>(window_.window(), window_.context());
    renderer_ = std::make_unique<engine::Renderer>(settings.contentDir);
    ui_ = std::make_unique<UiPainter>(renderer_->textures(), imgui_->font());
    input_.SetWidgetTest([this](glm::vec2 at) { return ui_->Catches(engine_, at); });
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

void DesktopShell::PumpEvents() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.window(), &width, &height);
    input_.SetViewport(width, height, width, height);
    input_.BeginFrame();
    ui_->BeginInput();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        imgui_->Process(event);
        input_.Handle(event);
        ui_->Handle(engine_, input_, event);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
    }
    closed_ = closed_ || input_.quitRequested();
    if (input_.fullscreenToggled()) window_.ToggleFullscreen();
}

void DesktopShell::Step(float deltaTime) {
    ApplyInput();
    engine_.Step(deltaTime);
}

void DesktopShell::ApplyInput() {
    walking_ = false;
    glm::vec2 move = input_.moveInput(), look = input_.lookDrag();
    auto feed = [&](engine::FirstPersonController& controller) {
        walking_ = true;
        controller.moveInput = move;
        controller.lookInput += look;
    };
    for (auto& root : engine_.activeScene().roots()) ForEachController(*root, feed);
    for (auto& root : engine_.persistentScene().roots()) ForEachController(*root, feed);
    ui_->ApplyBackKey(engine_, input_.backPressed());
}

void DesktopShell::Draw() {
    if (!ready()) return;
    int width = 0, height = 0;
    window_.DrawableSize(width, height);
    renderer_->Render(&engine_.activeScene(), &engine_.persistentScene(), width, height);
    imgui_->BeginFrame();
    ui_->Draw(engine_, ImGui::GetBackgroundDrawList(), ImGui::GetIO().DisplaySize);
    if (walking_) DrawStick();
    imgui_->EndFrame();
}

void DesktopShell::DrawStick() {
    ImDrawList* list = ImGui::GetForegroundDrawList();
    glm::vec2 c = input_.stickCentre(), knob = input_.stickKnob();
    float r = input_.stickRadius();
    list->AddCircleFilled({c.x, c.y}, r, IM_COL32(255, 255, 255, 28), 48);
    list->AddCircle({c.x, c.y}, r, IM_COL32(255, 255, 255, 70), 48, 2.0f);
    list->AddCircleFilled({c.x + knob.x, c.y - knob.y}, r * 0.42f, IM_COL32(255, 255, 255, 90), 32);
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
