/*
 * Joins the modules to the application: one function passes a single registry through each
 * module's own registration, the other turns the Scenes enumeration into a list of names. The two
 * share no state.
 */
#include "app/components.h"

#include "ads/ads_components.h"
#include "engine/animation/animation_components.h"
#include "engine/audio/audio_components.h"
#include "engine/control/control_components.h"
#include "engine/navigation/navigation_components.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"
#include "frontend/frontend_components.h"
#include "game/game_components.h"
#include "game/scenes.h"
#include "interaction/interaction_components.h"
#include "inventory/inventory_components.h"
#include "threats/threats_components.h"

namespace app {

// A component added to a module listed here is left to that module's function; a new module needs
// its include and a call of its own.
void RegisterAllComponents(engine::ComponentRegistry& registry) {
    engine::RegisterUiComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterControlComponents(registry);
    engine::RegisterNavigationComponents(registry);
    engine::RegisterAnimationComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterRenderComponents(registry);
    RegisterGameComponents(registry);
    RegisterInteractionComponents(registry);
    RegisterInventoryComponents(registry);
    RegisterThreatsComponents(registry);
    RegisterAdsComponents(registry);
    RegisterFrontendComponents(registry);
}

// In the order of Scenes, so a scene's number is its place in the list.
std::vector<std::string> BuildList() {
    std::vector<std::string> names;
    // Only the name is used; the first entry lands at index 0, the second at 1.
    for (auto [scene, name] : EnumEntries(Scenes{})) names.emplace_back(name);
    return names;
}

}  // namespace app
