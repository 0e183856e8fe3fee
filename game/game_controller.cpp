/*
 * Sets up a level and hands control to the player. StartLevel resets global state, loads the save
 * once, picks the level and copies its data into currentLevelData, which the later steps read.
 * Everything is hidden first, then the chosen player and level are shown, and BeginPlay starts the
 * clock, at once or when the cutscene's end event arrives. Level numbers count from one, while
 * indices into Levels and Players count from zero.
 */
#include "game/game_controller.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/control/first_person_controller.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/cut_scen_manager.h"
#include "game/flow_helpers.h"
#include "game/game_manager.h"
#include "game/message_system.h"
#include "persistence/save_load.h"

GameController* GameController::instance = nullptr;

namespace {
using std::to_string;

// The group's object stays active and only turns transparent, so its input flags must go off with
// it; otherwise unseen controls could still take taps.
void ShowControls(engine::CanvasGroup* controls, bool shown) {
    if (!controls) return;
    controls->alpha = shown ? 1.0f : 0.0f;
    controls->interactable = shown;
    controls->blocksRaycasts = shown;
}

void PlaceAt(engine::GameObject& object, const engine::GameObject& point) {
    object.transform().SetPositionAndRotation(point.transform().position(), point.transform().rotation());
}

std::string PlayerAtIndexMissing(int index) {
    return "Player at Index->" + to_string(index) + " has not been assigned in the inspector !";
}
}  // namespace

void GameController::Awake() {
    instance = this;
    // Taken before play can change the colour; StartLevel puts it back.
    if (Game_Elements.Timer_txt) timerColor_ = Game_Elements.Timer_txt->color;
}

void GameController::Start() { StartLevel(); }

void GameController::OnDestroy() {
    // The event is static and outlives this object, so a subscription left behind would call a
    // destroyed controller.
    CutScenManager::onCutSceneEnded.Unsubscribe(this, &GameController::EndCutSceneHold);
    // Another controller may have taken the pointer in its own Awake, and it must keep it.
    if (instance == this) instance = nullptr;
}

void GameController::StartLevel() {
    GameManager& game = GameManager::Instance();
    game.GameStatus.reset();
    TimerPaused = false;
    // Time scale and listener pause are global, so a pause from before this level would otherwise
    // carry into it.
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetPause(false);
    // The flag lives in GameManager, not in this component, so a later StartLevel does not load
    // the save again or repeat the reset.
    if (!game.Initialized) InitializeGame();

    currentLevel = PlayableLevelNumber(SaveData::Instance().Level);
    SaveData::Instance().Level = currentLevel;  // so that winning it leads on
    currentPlayer = game.CurrentPlayer;
    game.CurrentLevel = currentLevel;
    // PlayableLevelNumber has already brought the number into range: level 1 reads Levels[0]. With
    // no levels, empty data lets the remaining steps run with nothing to place.
    currentLevelData = Levels.empty() ? Level_Data{} : Levels[currentLevel - 1];

    isTimerEnabled = currentLevelData.isTimeBased;
    flow::SetShown(Game_Elements.Timer, isTimerEnabled);
    // The last house may have ended red and silent.
    if (Game_Elements.Timer_txt) Game_Elements.Timer_txt->color = timerColor_;
    SaveData::Instance().ModeSelected = false;
    SaveLoad::SaveProgress();
    SoundFunction();
    SetMusicShown(true);

    foundAtStart_ = SaveData::Instance().InventoryFound;
    LevelInitialization();
    FX_AudioSource = InitializeAudio("FX_AudioSource");
    // Must follow LevelInitialization, which hides every player, or the character shown here would
    // vanish again.
    SpawnCharacters();
    // Sets LevelTime, so it has to come before BeginPlay starts GameTimer.
    ActivateLevel();
    if (!currentLevelData.Objectives.empty()) ActivateFinishPoint();
    BeginPlayAfterCutScene();
    if (FollowText)
        if (auto* label = FollowText->GetComponentInChildren<engine::Text>(true))
            label->text = currentLevelData.inititalInstruction;
}

void GameController::BeginPlayAfterCutScene() {
    auto* cutScene = gameObject().scene()->FindObjectOfType<CutScenManager>();
    // CutScenManager settles playing() in its Awake, so the answer is ready here whichever Start
    // runs first.
    if (!cutScene || !cutScene->playing()) return BeginPlay();
    HoldControls(true);
    // Removing first keeps a single subscription if StartLevel runs again during the cutscene; a
    // second one would call BeginPlay twice.
    CutScenManager::onCutSceneEnded.Unsubscribe(this, &GameController::EndCutSceneHold);
    CutScenManager::onCutSceneEnded.Subscribe(this, &GameController::EndCutSceneHold);
}

// Drops its subscription first, so one cutscene starts play once, and gives the controls back
// before the timer begins.
void GameController::EndCutSceneHold() {
    CutScenManager::onCutSceneEnded.Unsubscribe(this, &GameController::EndCutSceneHold);
    HoldControls(false);
    BeginPlay();
}

// GameTimer runs at once and then every second, and the follow text goes after ten. Both count
// from the end of the cutscene, not from the scene's loading.
void GameController::BeginPlay() {
    if (isTimerEnabled) InvokeRepeating("GameTimer", 0.0f, 1.0f);
    Invoke("TextHiding", 10.0f);
}

// Behind the cutscene the character stands still, its on-screen controls hidden.
void GameController::HoldControls(bool held) {
    // Holding hides the controls of all players, but letting go runs through SwitchControls, so
    // only the current player's come back.
    if (held)
        for (auto& player : Players) ShowControls(player.PlayerControls, false);
    else
        SwitchControls();
    if (auto* walker = PlayerMain ? PlayerMain->GetComponent<engine::FirstPersonController>() : nullptr)
        walker->SetEnabled(!held);
}

void GameController::InitializeGame() {
    // The deletion must come before the reload, or the old progress would be read into memory
    // again.
    if (resetData) SaveLoad::DeleteProgress();
    SaveLoad::ReloadProgress();
    GameManager::Instance().Initialized = true;
}

// Brings a saved number into the range of Levels and logs an error when it had to change. With 12
// levels, a saved 0 plays level 1 and a saved 15 plays level 12. With none defined the number is
// returned as it came, so it must not be used as an index then.
int GameController::PlayableLevelNumber(int savedLevel) const {
    if (Levels.empty()) {
        engine::Log::Error("No Levels have been defined in the inspector !");
        return savedLevel;
    }
    int nearest = std::clamp(savedLevel, 1, int(Levels.size()));
    if (nearest != savedLevel)
        engine::Log::Error("Level->" + to_string(savedLevel) +
                           " has not been assigned in the inspector ! Playing Level->" + to_string(nearest) +
                           " instead.");
    return nearest;
}

// Puts panels, players and finish points into a hidden state and places the level's items. Gaps in
// the scene's setup are logged and passed over, so one missing reference does not stop the level
// from starting.
void GameController::LevelInitialization() {
    for (auto* panel :
         {Game_Elements.LevelComplete, Game_Elements.FinalComplete, Game_Elements.LevelFailed, Game_Elements.GameExit,
          Game_Elements.LoadingScreen, Game_Elements.PauseMenu, Game_Elements.HelpScreen, ClosingFilm, CreditsRoll})
        flow::SetShown(panel, false);

    if (Players.empty()) {
        engine::Log::Error("No Players have been assigned in the inspector !");
    } else {
        for (auto& player : Players) {
            flow::SetShown(player.PlayerObject, false);
            ShowControls(player.PlayerControls, false);
        }
    }

    const auto& objectives = currentLevelData.Objectives;
    if (objectives.empty()) engine::Log::Error(flow::kNoObjectives);
    for (size_t i = 0; i < objectives.size(); ++i) {
        flow::SetShown(objectives[i].FinishPoint, false);
        if (objectives[i].Instruction.empty())
            engine::Log::Warning("Please write insctruction for Level->" +
                                 to_string(GameManager::Instance().CurrentLevel) + " Objective->" + to_string(i + 1) +
                                 " in the inspector !");
    }

    for (size_t i = 0; i < currentLevelData.Items.size(); ++i) {
        const ItemSpawner& spawner = currentLevelData.Items[i];
        if (!spawner.Item || !spawner.SpawnPoint) {
            engine::Log::Error("Item at Index->" + to_string(i) +
                               " has no Item or SpawnPoint assigned in the inspector !");
            continue;
        }
        // Moves the item that is already in the scene; no copy is made.
        PlaceAt(*spawner.Item, *spawner.SpawnPoint);
    }

    if (currentLevelData.GiveReward && currentLevelData.RewardLevels.empty())
        engine::Log::Error("No Rewards have been defined in the inspector !");
}

// Creates a new object with an audio source on each call, under SFXController and at its place if
// that exists, else at the scene's root.
engine::GameObject* GameController::InitializeAudio(const std::string& name) {
    AudioSource_Parent = engine::Find("SFXController");
    if (!AudioSource_Parent)
        engine::Log::Error("No object named SFXController in the scene, " + name + " made at the root !");
    engine::GameObject* source = gameObject().scene()->CreateObject(name, AudioSource_Parent);
    if (AudioSource_Parent) PlaceAt(*source, *AudioSource_Parent);
    source->AddComponent<engine::AudioSource>()->priority = 128;
    return source;
}

void GameController::SpawnCharacters() {
    if (Players.empty()) return;
    // currentPlayer still holds GameManager's number here, which counts from one; SwitchPlayer
    // later replaces it with an index from zero. Only the upper end is tested, as SwitchPlayer
    // refuses a negative index itself.
    if (currentPlayer - 1 >= int(Players.size())) {
        engine::Log::Error("Player->" + to_string(currentPlayer) + " has not been assigned in the inspector !");
        return;
    }
    // A SavedSessionStatus of 1 brings back the earlier player, so a currentPlayer of 2 selects
    // Players[1]. Otherwise the level's own index is used unchanged, as it already counts from
    // zero.
    const int primary = currentLevelData.PrimaryPlayer.PlayerIndex;
    if (!IsPlayerIndex(primary))
        engine::Log::Error(PlayerAtIndexMissing(primary));
    else
        SwitchPlayer(SaveData::Instance().SavedSessionStatus == 1 ? currentPlayer - 1 : primary, true);

    if (!currentLevelData.EnableSecondarySpawns) return;
    if (currentLevelData.SecondaryPlayers.empty()) {
        engine::Log::Warning("You have not specified any secondary players for Level->" + to_string(currentLevel));
        return;
    }
    // Secondary players are only moved to their spawn points. They stay hidden after
    // LevelInitialization until a switch shows them.
    for (const PlayerSpawn& spawn : currentLevelData.SecondaryPlayers) {
        const int s = spawn.PlayerIndex;
        if (s == primary)
            engine::Log::Error("Secondary player at Index->" + to_string(s) + " already specified as primary !");
        else if (!IsPlayerIndex(s))
            engine::Log::Error(PlayerAtIndexMissing(s));
        else if (!Players[s].PlayerObject || !spawn.SpawnPoint)
            engine::Log::Error("Secondary player at Index->" + to_string(s) +
                               " has no PlayerObject or SpawnPoint assigned in the inspector !");
        else
            PlaceAt(*Players[s].PlayerObject, *spawn.SpawnPoint);
    }
}

// Makes one player current and shows its object and controls. The player before is hidden only
// when isActive is true; with false it stays in view.
void GameController::SwitchPlayer(int PlayerIndex, bool isActive) {
    // Negative indices would read before the list: refused like too large ones.
    if (!IsPlayerIndex(PlayerIndex)) {
        engine::Log::Error("Player at index-> " + to_string(PlayerIndex) + " does not exist !");
        return;
    }
    // PlayerMain still names the previous player here, or is null on a first switch, so this must
    // come before it is reassigned.
    if (isActive) flow::SetShown(PlayerMain, false);
    // SwitchControls reads currentPlayer, so it has to be set first.
    currentPlayer = PlayerIndex;
    SwitchControls();
    PlayerMain = Players[PlayerIndex].PlayerObject;
    flow::SetShown(PlayerMain, true);
}

// Leaves exactly the current player's controls showing. Objects are only ever shown here, so
// hiding the previous player is left to the caller.
void GameController::SwitchControls() {
    for (int i = 0; i < int(Players.size()); ++i) {
        if (i == currentPlayer) flow::SetShown(Players[i].PlayerObject, true);
        ShowControls(Players[i].PlayerControls, i == currentPlayer);
    }
}

void GameController::ActivateLevel() {
    // Exactly the current level's object is shown: for level 3 that is Levels[2], where i + 1
    // equals 3.
    for (int i = 0; i < int(Levels.size()); ++i) flow::SetShown(Levels[i].LevelObject, i + 1 == currentLevel);
    GameManager::Instance().Objectives = int(currentLevelData.Objectives.size());
    LevelTime = currentLevelData.TimeLimit();
}

void GameController::SoundFunction() {
    engine::AudioListener::SetVolume(SaveData::Instance().SoundCheck ? 1.0f : 0.0f);
}

void GameController::Conitnue() { flow::SetShown(CompletePanelOf, false); }

void GameController::TextHiding() { flow::SetShown(FollowText, false); }

void GameController::ShowFollowText() { flow::SetShown(FollowText, true); }

// The index is ignored: whichever object PlayerMain names is hidden, and only when isActive is
// true.
void GameController::DeactivatePlayer(int, bool isActive) {
    if (isActive) flow::SetShown(PlayerMain, false);
}

void GameController::Reflect(engine::Fields& f) {
    f("PreviousScene", PreviousScene);
    f("Players", Players);
    f("Game_Elements", Game_Elements);
    f("SFX_Elements", SFX_Elements);
    f("PlayableLevels", PlayableLevels);
    f("Levels", Levels);
    f("ReasonBased", ReasonBased);
    f("States", States);
    f("GameLooseDelay", GameLooseDelay);
    f("mainHintButton", mainHintButton);
    f("mainHint", mainHint);
    f("HouseCompletePanel", HouseCompletePanel);
    f("LoadingPanel", LoadingPanel);
    f("FollowText", FollowText);
    f("CompletePanelOf", CompletePanelOf);
    f("resetData", resetData);
    f("messageSystem", messageSystem);
    f("FinalText", FinalText);
    f("FollowHerButton", FollowHerButton);
    f("CreditsButton", CreditsButton);
    f("CreditsRoll", CreditsRoll);
    f("ClosingFilm", ClosingFilm);
    f("ClosingFilmLength", ClosingFilmLength);
}
