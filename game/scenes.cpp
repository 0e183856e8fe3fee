/*
 * Turns a scene value into the name it is loaded by, falling back to "SplashScreen" for a value
 * that EnumEntries does not list.
 */
#include "game/scenes.h"

#include "engine/core/enum_names.h"

std::string_view SceneName(Scenes scene) { return engine::EnumName(scene).value_or("SplashScreen"); }
