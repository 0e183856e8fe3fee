#include "app/desktop/ui_painter.h"

#include "engine/core/engine.h"
#include "engine/render/gl/texture_cache.h"

namespace app {

UiPainter::UiPainter(engine::TextureCache& textures, ImFont* font) : textures_(textures), font_(font) {}

void UiPainter::BeginInput() {}
void UiPainter::Handle(engine::Engine&, const SdlInput&, const SDL_Event&) {}
bool UiPainter::Catches(engine::Engine&, glm::vec2) { return false; }
void UiPainter::ApplyBackKey(engine::Engine&, bool) {}
void UiPainter::Draw(engine::Engine&, ImDrawList*, ImVec2) {}

}  // namespace app
