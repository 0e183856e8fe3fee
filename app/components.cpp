#include "app/components.h"

#if __has_include("engine/ui/ui_components.h")
#include "engine/ui/ui_components.h"
#define HF_HAS_UI 1
#endif

namespace app {

void RegisterAllComponents(engine::ComponentRegistry& registry) {
#ifdef HF_HAS_UI
    engine::RegisterUiComponents(registry);
#endif
    (void)registry;
}

std::vector<std::string> BuildList() { return {"SplashScreen", "MainMenu", "LevelSelection", "PlayerSelection", "GamePlay"}; }

}  // namespace app
