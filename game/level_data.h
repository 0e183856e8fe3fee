#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {
class Fields;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

// The records a level is authored in, filled in the scene file on the
// gameplay controller; nothing changes them at run time.

enum class RewardTypes { Coins = 0, Other = 1 };

constexpr auto EnumEntries(RewardTypes) {
    return std::array{std::pair{RewardTypes::Coins, "Coins"}, std::pair{RewardTypes::Other, "Other"}};
}

struct PlayerSpawn {
    int PlayerIndex = 0;  // into GameController::Players
    engine::GameObject* SpawnPoint = nullptr;
    void Reflect(engine::Fields& f);
};

struct ItemSpawner {
    engine::GameObject* Item = nullptr;
    engine::GameObject* SpawnPoint = nullptr;
    void Reflect(engine::Fields& f);
};

struct Player_Attributes {
    engine::GameObject* PlayerObject = nullptr;
    engine::CanvasGroup* PlayerControls = nullptr;
    void Reflect(engine::Fields& f);
};

struct Objectives_Info {
    // FinishPoint field is optional. This object will be deactivated upon objective completion.
    engine::GameObject* FinishPoint = nullptr;
    std::string Instruction;
    void Reflect(engine::Fields& f);
};

struct Reward_Info {
    RewardTypes RewardType = RewardTypes::Coins;
    int RewardAmount = 0;
    void Reflect(engine::Fields& f);
};

// One band of whole percentages of level time left, both ends included.
struct Reward_Data {
    int MinTime = 1;
    int MaxTime = 100;
    std::vector<Reward_Info> RewardInfo;
    void Reflect(engine::Fields& f);
};

struct Level_Data {
    engine::GameObject* LevelObject = nullptr;
    PlayerSpawn PrimaryPlayer;
    bool EnableSecondarySpawns = false;
    std::vector<PlayerSpawn> SecondaryPlayers;
    std::vector<ItemSpawner> Items;
    std::string inititalInstruction;
    std::string MainLevelInstruction;
    std::vector<Objectives_Info> Objectives;
    std::vector<engine::GameObject*> companionPoints;
    // Level Time will not be considered if this field is unchecked.
    bool isTimeBased = false;
    int Minutes = 0;   // 0..60
    int Seconds = 10;  // 10..60, so a limit is never below ten seconds
    bool GiveReward = false;
    std::vector<Reward_Data> RewardLevels;
    // What the final panel says when this level ends on it; empty keeps the panel's own words.
    std::string FinalWords;

    // The level's time limit in seconds.
    float TimeLimit() const { return float(Seconds + Minutes * 60); }
    void Reflect(engine::Fields& f);
};

struct GameOver {
    std::string Icon;  // picture shown on the reason panel
    std::string Reason;
    void Reflect(engine::Fields& f);
};

// The gameplay scene's panels and labels.
struct Game_Dialogues {
    engine::GameObject* LevelComplete = nullptr;
    engine::GameObject* BeforeLevelFailed = nullptr;
    engine::GameObject* FinalComplete = nullptr;
    engine::GameObject* LevelFailed = nullptr;
    engine::GameObject* ReasonObject = nullptr;
    engine::Image* GameOverLogo = nullptr;
    engine::Text* GameOverText = nullptr;
    engine::GameObject* GameExit = nullptr;
    engine::GameObject* PauseMenu = nullptr;
    engine::GameObject* HelpScreen = nullptr;
    engine::GameObject* LoadingScreen = nullptr;
    engine::GameObject* Timer = nullptr;
    engine::Text* Timer_txt = nullptr;
    engine::Text* InstructionText = nullptr;
    void Reflect(engine::Fields& f);
};

struct SFX_Objects {
    std::vector<engine::GameObject*> BGMusicLoops;
    std::string LevelCompleteSFX;  // clip names; empty when not authored
    std::string LevelFailedSFX;
    engine::GameObject* CountDown = nullptr;
    void Reflect(engine::Fields& f);
};
