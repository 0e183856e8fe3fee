#pragma once
#include <SDL.h>
#include <glm/glm.hpp>
#include <imgui.h>

namespace engine {
class Engine;
class TextureCache;
}  // namespace engine

namespace app {

class SdlInput;

// Draws the canvas widgets of the open scenes over the 3D view and hands
// them the pointers: laid out by their rectangle transforms for the window's
// size, in their own colours and pictures.
class UiPainter {
public:
    UiPainter(engine::TextureCache& textures, ImFont* font);

    void BeginInput();
    void Handle(engine::Engine& engine, const SdlInput& input, const SDL_Event& event);
    // Whether a press at this point (window units) lands on an interactable widget.
    bool Catches(engine::Engine& engine, glm::vec2 at);
    void ApplyBackKey(engine::Engine& engine, bool pressed);
    void Draw(engine::Engine& engine, ImDrawList* list, ImVec2 displaySize);

private:
    engine::TextureCache& textures_;
    ImFont* font_;
};

}  // namespace app
