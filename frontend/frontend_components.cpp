/*
 * Enters the front end's component classes in the registry the caller passes, one Register call
 * for each class.
 */
#include "frontend/frontend_components.h"

#include "frontend/credits_pages.h"
#include "frontend/dialogues.h"
#include "frontend/loading_manager.h"
#include "frontend/main_menu.h"
#include "frontend/selection.h"
#include "frontend/settings_panel.h"
#include "frontend/splash.h"
#include "frontend/touch_look.h"

// Register is instantiated on each class, so its header must be included above. The templates
// DialogueExchange and TimedReveal are not entered themselves, only the classes derived from them.
void RegisterFrontendComponents(engine::ComponentRegistry& registry) {
    registry.Register<Splash>();
    registry.Register<SplashScreen>();
    registry.Register<loadingManager>();
    registry.Register<FakeLoadingScript>();
    registry.Register<MainMenu>();
    registry.Register<SoundEnable>();
    registry.Register<LevelSelection>();
    registry.Register<PlayerSelection>();
    registry.Register<Dialogues_>();
    registry.Register<Talking>();
    registry.Register<girlswalking>();
    registry.Register<AndScript>();
    registry.Register<Info>();
    registry.Register<FixedTouchField>();
    registry.Register<MyScripts>();
    registry.Register<SettingsPanel>();
    registry.Register<PadMenuFocus>();
    registry.Register<CreditsPages>();
}
