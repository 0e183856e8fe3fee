#pragma once
#include <optional>
#include <string>

// The process-wide game state and the one entry point through which the
// world reports to the gameplay controller.
class GameManager {
public:
    static GameManager& Instance();
    // Puts the state back to that of a fresh process (start of a test, or a
    // front end that restarts the game from scratch).
    static void Reset();

    bool Initialized = false;
    int CurrentLevel = 1;
    int CurrentPlayer = 1;
    std::optional<std::string> GameStatus;  // empty during play, "Loose" once lost
    int Objectives = 0;

    static constexpr const char* kLost = "Loose";
    bool lost() const { return GameStatus == kLost; }

    // The current objective is done.
    void TaskComplete();
    // The level is lost; only the first call per level counts, and the
    // repeats are reported once.
    void GameLoose(int reasonIndex);
    // The enemies have finished: show the panel before the failed screen.
    void BeforeGameLoosePanel();
    // Stops the level timer.
    void PauseTimer();

private:
    bool repeatReported_ = false;
};
