/*
 * Sets up ImGui with its SDL and OpenGL backends and splits each frame's draw lists in two for
 * HudCache. Between BeginFrame and EndFrame callers fill ImGui's lists; EndFrame renders them,
 * passes the foreground list on to be drawn directly and the rest as the part that may be kept in
 * a texture.
 */
#include "app/desktop/imgui_layer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>

#include "app/desktop/hud_cache.h"
#include "engine/core/log.h"

namespace app {
namespace {
// Debian's fonts-dejavu-core; ImGui's own font when it is missing.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};
}  // namespace

ImGuiLayer::ImGuiLayer(SDL_Window* window, SDL_GLContext context) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the player's files
    io.LogFilename = nullptr;
    // Passed so that exists() reports a path it cannot check as absent instead of throwing.
    std::error_code ignored;
    for (const char* file : kFontFiles) {
        if (!std::filesystem::exists(file, ignored)) continue;
        font_ = io.Fonts->AddFontFromFileTTF(file, kFontPixels);
        if (font_) break;
    }
    if (!font_) {
        engine::Log::Warning("DejaVu Sans is not installed; the texts use ImGui's built-in font");
        ImFontConfig config;
        config.SizePixels = kFontPixels;
        font_ = io.Fonts->AddFontDefault(&config);
    }
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    hud_ = std::make_unique<HudCache>();
}

ImGuiLayer::~ImGuiLayer() {
    // Teardown mirrors the constructor: the cache's GL objects go first, then the backends, and
    // the ImGui context they rely on last.
    hud_.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiLayer::KeepHud(bool on) { hud_->SetKeeping(on); }

void ImGuiLayer::Process(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void ImGuiLayer::BeginFrame() {
    // The backends go first: SDL's sets the display size and time step that ImGui::NewFrame reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    ImDrawData* all = ImGui::GetDrawData();
    ImDrawList* foreground = ImGui::GetForegroundDrawList();
    // The stick and the focus frame move while held; the rest mostly stands.
    keptLists_.clear();
    for (int n = 0; n < all->CmdListsCount; ++n)
        if (all->CmdLists[n] != foreground) keptLists_.push_back(all->CmdLists[n]);
    // Shallow copies: both share the display size and scale, and only their list pointers and
    // counts are replaced. The arrays they point to, keptLists_ and the local `foreground`, have
    // to last until Draw returns.
    ImDrawData kept = *all, direct = *all;
    kept.CmdLists = keptLists_.data();
    kept.CmdListsCount = int(keptLists_.size());
    direct.CmdLists = &foreground;
    // Three lists with the foreground among them give 2 kept and 1 direct; with the foreground
    // empty, 2 lists give 2 kept and 0 direct.
    direct.CmdListsCount = all->CmdListsCount - kept.CmdListsCount;  // an empty list is not in the data
    hud_->Draw(kept, direct);
}

}  // namespace app
