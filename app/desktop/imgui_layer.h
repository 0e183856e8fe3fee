#pragma once
#include <SDL.h>

#include <memory>
#include <vector>

struct ImFont;
struct ImDrawList;

namespace app {
class HudCache;

// Dear ImGui over the window, used for its draw lists: the canvas widgets and
// the stick are drawn into the background list over the 3D view.
class ImGuiLayer {
public:
    // Size the font is rasterised at; texts scale from it.
    static constexpr float kFontPixels = 32.0f;

    ImGuiLayer(SDL_Window* window, SDL_GLContext context);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    void Process(const SDL_Event& event);
    void BeginFrame();
    void EndFrame();
    ImFont* font() const { return font_; }
    // Off draws the HUD anew every frame, to compare against.
    void KeepHud(bool on);

private:
    ImFont* font_ = nullptr;
    std::unique_ptr<HudCache> hud_;
    std::vector<ImDrawList*> keptLists_;
};

}  // namespace app
