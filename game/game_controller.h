#pragma once
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "game/level_data.h"
#include "game/scenes.h"
#include "persistence/save_data.h"

class MessageSystem;

// What the house just won brought: shown on the house-complete panel.
struct HouseResult {
    int level = 0;
    int coins = 0;
    float timeLeft = 0.0f;   // seconds left on the house's first clock to run out when it was won
    std::vector<int> clues;  // the items first found in it, by their flag index
};

// The controller of the gameplay scene: starts the level the progress record
// names, its characters and controls, and (in game_controller_flow.cpp and
// game_controller_timer.cpp) its objectives, win and lose, timer and hints.
class GameController : public engine::Component {
    HF_COMPONENT(GameController)
public:
    // The controller most recently created; null once it is gone.
    static GameController* instance;
    // Class-wide: a level's objectives are done; what threatened the house stops.
    static inline engine::Event<> onLevelWon;

    Scenes PreviousScene = Scenes::MainMenu;
    std::vector<Player_Attributes> Players;
    Game_Dialogues Game_Elements;
    SFX_Objects SFX_Elements;
    int PlayableLevels = 6;
    std::vector<Level_Data> Levels;
    Level_Data currentLevelData;
    bool ReasonBased = false;
    // Gameover information is optional. This will not appear if un-checked.
    std::vector<GameOver> States;
    float GameLooseDelay = 0.0f;
    engine::GameObject* mainHintButton = nullptr;
    engine::GameObject* mainHint = nullptr;
    engine::RoutineHandle coHint;
    engine::GameObject* PlayerMain = nullptr;
    engine::GameObject* AudioSource_Parent = nullptr;
    engine::GameObject* FX_AudioSource = nullptr;
    engine::GameObject* HouseCompletePanel = nullptr;
    engine::GameObject* LoadingPanel = nullptr;
    int minutes = 0;
    int seconds = 0;
    std::string time;
    int currentLevel = 0;
    int currentPlayer = 0;
    int FinishCount = 0;
    bool isTimerEnabled = false;
    int Rewardamount = 0;
    bool TimerPaused = false;
    engine::GameObject* FollowText = nullptr;
    engine::GameObject* CompletePanelOf = nullptr;
    bool resetData = false;
    float LevelTime = 0.0f;
    int reward = 0;
    float TimePerct = 0.0f;
    MessageSystem* messageSystem = nullptr;
    // The final panel's words and its ways on: the next house, or after the
    // last one the credits; the closing film plays before it.
    engine::Text* FinalText = nullptr;
    engine::GameObject* FollowHerButton = nullptr;
    engine::GameObject* CreditsButton = nullptr;
    engine::GameObject* CreditsRoll = nullptr;
    engine::GameObject* ClosingFilm = nullptr;
    float ClosingFilmLength = 0.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Fields& f) override;

    // The start sequence: runs when the scene starts and again for every
    // level that follows a won one in the same scene.
    void StartLevel();

    void SoundFunction();
    void SwitchPlayer(int PlayerIndex, bool isActive);
    void Conitnue();
    void TextHiding();
    void ShowFollowText();
    void DeactivatePlayer(int PlayerIndex, bool isActive);

    // Objectives, win and lose (game_controller_flow.cpp).
    void ShowInstruction();
    void OnLevelCheck(int reasonIndex);
    void BeforeGameLoose();
    void LoadingPanelTrue();
    void LoadingPanelOff();
    // From the final panel: on to the next house, as Continue leads between
    // the earlier ones.
    void FollowHer();
    // The closing film is over or skipped: the final panel with the ending's words.
    void EndClosingFilm();
    void ShowCredits();
    const HouseResult& lastHouse() const { return lastHouse_; }

    // Timer, pause, retry and hints (game_controller_timer.cpp).
    void PauseGame();
    void ResumeGame();
    void RetryLevel();
    void MainMenu();
    void ShowHint();
    // The clocks stand still behind the house-complete panel and the loading
    // cover after it (the next house has begun behind them), on the way out,
    // and once the story has reached its final panel.
    bool ClocksHeld() const;
    // The help screen and exit dialogue, opened and closed from their buttons.
    void ShowHelpScreen();
    void HideHelpScreen();
    void ShowGameExit();
    void HideGameExit();

    static void RegisterOperations(engine::OperationRegistrar<GameController>& r) {
        r("SoundFunction", &GameController::SoundFunction);
        r("Conitnue", &GameController::Conitnue);
        r("TextHiding", &GameController::TextHiding);
        r("ShowFollowText", &GameController::ShowFollowText);
        r("ShowInstruction", &GameController::ShowInstruction);
        r("OnLevelCheck", &GameController::OnLevelCheck);
        r("BeforeGameLoose", &GameController::BeforeGameLoose);
        r("LoadingPanelTrue", &GameController::LoadingPanelTrue);
        r("LoadingPanelOff", &GameController::LoadingPanelOff);
        r("FollowHer", &GameController::FollowHer);
        r("EndClosingFilm", &GameController::EndClosingFilm);
        r("ShowCredits", &GameController::ShowCredits);
        r("GameTimer", &GameController::GameTimer);
        r("PauseGame", &GameController::PauseGame);
        r("ResumeGame", &GameController::ResumeGame);
        r("RetryLevel", &GameController::RetryLevel);
        r("MainMenu", &GameController::MainMenu);
        r("ShowHint", &GameController::ShowHint);
        r("ShowHelpScreen", &GameController::ShowHelpScreen);
        r("HideHelpScreen", &GameController::HideHelpScreen);
        r("ShowGameExit", &GameController::ShowGameExit);
        r("HideGameExit", &GameController::HideGameExit);
    }

private:
    // Level start-up (game_controller.cpp).
    void InitializeGame();
    void LevelInitialization();
    engine::GameObject* InitializeAudio(const std::string& name);
    void SpawnCharacters();
    void SwitchControls();
    // The level's clocks and the character's controls start at once, or
    // when the opening cutscene is over; until then the level is held.
    void BeginPlayAfterCutScene();
    void EndCutSceneHold();
    void BeginPlay();
    void HoldControls(bool held);
    void ActivateLevel();
    // The record of the level to play; the nearest authored one when the
    // progress record names a level that was not authored.
    int PlayableLevelNumber(int savedLevel) const;
    bool IsPlayerIndex(int index) const { return index >= 0 && index < int(Players.size()); }

    // Objectives, win and lose (game_controller_flow.cpp).
    void ActivateFinishPoint();
    // ActivateFinishPoint, or a warning when the level has no objectives.
    void NextObjective();
    void DisableAudio();
    void SetMusicShown(bool shown);
    void SetGameOverReason(int reasonIndex);
    void GiveRewards();
    int CalculateRewardAmount(int index);
    void WinSequence();
    void LoseSequence(int reasonIndex);
    void OnLevelStatus();
    engine::Routine LevelStatus();
    void UpdateLevel();
    // A next house is played after this one, past the final panel.
    bool LeadsOn() const;
    bool IsLastHouse() const { return !Levels.empty() && currentLevel == int(Levels.size()); }
    void ShowFinalPanel();
    engine::Routine PlayClosingFilm();
    HouseResult ResultOfHouse() const;
    // Through messageSystem, or an error line when the scene has none.
    void SendMessage(const std::string& text);

    // Timer and hints (game_controller_timer.cpp).
    void GameTimer();
    engine::Routine HintFadeOut();

    engine::Color timerColor_ = engine::Color::White();  // the label's authored colour
    decltype(SaveData::InventoryFound) foundAtStart_{};  // the record's clues when the house began
    HouseResult lastHouse_;
};
