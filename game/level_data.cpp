/*
 * Lists the fields of the level records for engine::Fields, which is how the scene file's values
 * reach them. Each Reflect pairs a text key with a member, and some number fields add a declared
 * range. The keys are part of the scene format: a key changed here no longer matches scenes
 * already authored with the old one. The header only forward-declares the UI types, so their full
 * definitions are included here.
 */
#include "game/level_data.h"

#include "engine/core/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void PlayerSpawn::Reflect(engine::Fields& f) {
    f("PlayerIndex", PlayerIndex);
    f("SpawnPoint", SpawnPoint);
}

void ItemSpawner::Reflect(engine::Fields& f) {
    f("Item", Item);
    f("SpawnPoint", SpawnPoint);
}

void Player_Attributes::Reflect(engine::Fields& f) {
    f("PlayerObject", PlayerObject);
    f("PlayerControls", PlayerControls);
}

void Objectives_Info::Reflect(engine::Fields& f) {
    f("FinishPoint", FinishPoint);
    f("Instruction", Instruction);
}

void Reward_Info::Reflect(engine::Fields& f) {
    f("RewardType", RewardType);
    f("RewardAmount", RewardAmount);
}

void Reward_Data::Reflect(engine::Fields& f) {
    // Both ends belong to the band, so neighbours should not share a number: 1 to 49 and 50 to 100
    // leave no percentage in two bands. Zero percent lies below the declared range.
    f("MinTime", MinTime, {1, 100});
    f("MaxTime", MaxTime, {1, 100});
    f("RewardInfo", RewardInfo);
}

void Level_Data::Reflect(engine::Fields& f) {
    f("LevelObject", LevelObject);
    f("PrimaryPlayer", PrimaryPlayer);
    f("EnableSecondarySpawns", EnableSecondarySpawns);
    f("SecondaryPlayers", SecondaryPlayers);
    f("Items", Items);
    // The spelling of this key has to stay as the scene files have it.
    f("inititalInstruction", inititalInstruction);
    f("MainLevelInstruction", MainLevelInstruction);
    f("Objectives", Objectives);
    // ChangePosition picks from this list by an index from 0, and the companion asks for entry 0
    // as it wakes on levels 1 to 6.
    f("companionPoints", companionPoints);
    f("isTimeBased", isTimeBased);
    // With the ranges here and on Seconds, TimeLimit runs from 10 seconds to 60 * 60 + 60 = 3660.
    f("Minutes", Minutes, {0, 60});
    f("Seconds", Seconds, {10, 60});
    f("GiveReward", GiveReward);
    f("RewardLevels", RewardLevels);
    f("FinalWords", FinalWords);
}

void GameOver::Reflect(engine::Fields& f) {
    f("Icon", Icon);
    f("Reason", Reason);
}

void Game_Dialogues::Reflect(engine::Fields& f) {
    f("LevelComplete", LevelComplete);
    f("BeforeLevelFailed", BeforeLevelFailed);
    f("FinalComplete", FinalComplete);
    f("LevelFailed", LevelFailed);
    f("ReasonObject", ReasonObject);
    f("GameOverLogo", GameOverLogo);
    f("GameOverText", GameOverText);
    f("GameExit", GameExit);
    f("PauseMenu", PauseMenu);
    f("HelpScreen", HelpScreen);
    f("LoadingScreen", LoadingScreen);
    f("Timer", Timer);
    f("Timer_txt", Timer_txt);
    f("InstructionText", InstructionText);
}

void SFX_Objects::Reflect(engine::Fields& f) {
    f("BGMusicLoops", BGMusicLoops);
    f("LevelCompleteSFX", LevelCompleteSFX);
    f("LevelFailedSFX", LevelFailedSFX);
    f("CountDown", CountDown);
}
