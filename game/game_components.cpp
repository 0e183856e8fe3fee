/*
 * Enters the gameplay component types into the engine's registry, one Register call per type; a
 * new component of this subsystem needs its header included and its own line in the list below.
 */
#include "game/game_components.h"

#include "engine/core/registry.h"
#include "game/cut_scen_manager.h"
#include "game/cut_scene.h"
#include "game/desktop_controls.h"
#include "game/ducking.h"
#include "game/footsteps.h"
#include "game/game_controller.h"
#include "game/game_tutorial.h"
#include "game/message_system.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameController>();
    registry.Register<MessageSystem>();
    registry.Register<CutScenManager>();
    registry.Register<CutScene>();
    registry.Register<GameTutorial>();
    registry.Register<DesktopControls>();
    registry.Register<Captions>();
    registry.Register<Footsteps>();
    registry.Register<Ducking>();
}
