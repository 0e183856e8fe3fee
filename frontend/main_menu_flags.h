#pragma once

// The main menu's process-wide flags. Header-only so the gameplay scene can
// read them without linking the menu.
class MainMenu {
public:
    // The opening cutscene has played in this run; never saved.
    inline static bool CutSceneShowed = false;
};
