#pragma once
#include <array>
#include <string_view>
#include <utility>

// The scenes of the game; a scene is opened by the text of its name.
enum class Scenes { SplashScreen = 0, MainMenu = 1, LevelSelection = 2, PlayerSelection = 3, GamePlay = 4 };

constexpr auto EnumEntries(Scenes) {
    return std::array{std::pair{Scenes::SplashScreen, "SplashScreen"}, std::pair{Scenes::MainMenu, "MainMenu"},
                      std::pair{Scenes::LevelSelection, "LevelSelection"},
                      std::pair{Scenes::PlayerSelection, "PlayerSelection"}, std::pair{Scenes::GamePlay, "GamePlay"}};
}

// The name a scene is loaded by ("GamePlay" for Scenes::GamePlay).
std::string_view SceneName(Scenes scene);
