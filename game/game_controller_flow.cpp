// Objectives, win and lose, rewards.
#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow_helpers.h"
#include "game/game_controller.h"
#include "game/game_manager.h"
#include "game/message_system.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"

namespace {

// An empty clip name is a sound left unset and passes silently. A null source, or one without an
// AudioSource, is logged with the clip's name and the caller's sequence goes on.
void PlayOnce(engine::GameObject* source, const std::string& clip) {
    if (clip.empty()) return;
    auto* audio = source ? source->GetComponent<engine::AudioSource>() : nullptr;
    if (!audio) {
        engine::Log::Error("GameController: FX_AudioSource has no AudioSource to play \"" + clip + "\"");
        return;
    }
    audio->PlayOneShot(clip);
}

}  // namespace

// FinishCount is the number of objectives shown so far, so it is also the index of the next one.
// With 3 objectives, a count of 0 shows point 0 and ShowInstruction makes it 1; a count of 1 hides
// point 0 and shows point 1; a count of 3 only hides point 2.
void GameController::ActivateFinishPoint() {
    const auto& objectives = currentLevelData.Objectives;
    const int n = int(objectives.size());
    const int F = FinishCount;
    if (n == 0 || F < 0 || F > n) {
        engine::Log::Error("GameController: objective " + std::to_string(F + 1) + " of level " +
                           std::to_string(currentLevel) + " does not exist (" + std::to_string(n) + " objectives)");
        return;
    }
    if (F > 0) flow::SetShown(objectives[F - 1].FinishPoint, false);
    // The last point has just been hidden. Going on would index one past the end of the
    // objectives.
    if (F == n) return;
    flow::SetShown(objectives[F].FinishPoint, true);
    ShowInstruction();
}

// Each successful call moves FinishCount on by one, so it must run once per objective shown.
// Calling it on its own advances the count without moving the finish point.
void GameController::ShowInstruction() {
    const auto& objectives = currentLevelData.Objectives;
    if (FinishCount < 0 || FinishCount >= int(objectives.size())) {
        engine::Log::Error("GameController: level " + std::to_string(currentLevel) + " has no objective " +
                           std::to_string(FinishCount + 1) + " to show");
        return;
    }
    if (Game_Elements.InstructionText)
        Game_Elements.InstructionText->text = objectives[FinishCount].Instruction;
    else
        engine::Log::Error("GameController: Game_Elements.InstructionText has not been assigned in the inspector !");
    // Counted even when the label is missing, so the next ActivateFinishPoint still hides the
    // point that was just shown.
    ++FinishCount;
}

// GameManager changes its state before it calls this, and the branch follows from what it holds
// now. If a finished task takes Objectives from 2 to 1, the next objective is shown; from 1 to 0,
// the level is won. reasonIndex matters only to the losing branch.
void GameController::OnLevelCheck(int reasonIndex) {
    const auto& state = GameManager::Instance();
    const int open = state.Objectives;
    if (open >= 1 && !state.lost()) {
        NextObjective();
        return;
    }
    if (open == 0) {
        WinSequence();
        return;
    }
    if (state.lost()) LoseSequence(reasonIndex);
}

void GameController::NextObjective() {
    if (currentLevelData.Objectives.empty())
        engine::Log::Warning(flow::kNoObjectives);
    else
        ActivateFinishPoint();
}

// NextObjective finds FinishCount equal to the number of objectives here and so just hides the
// last finish point. OnLevelStatus has to stay last, because its routine may move on to the next
// level.
void GameController::WinSequence() {
    onLevelWon.Raise();
    NextObjective();
    if (currentLevelData.GiveReward) GiveRewards();
    // Taken after GiveRewards, which sets the Rewardamount it reads, and before OnLevelStatus can
    // replace the current level's data.
    lastHouse_ = ResultOfHouse();
    DisableAudio();
    PlayOnce(FX_AudioSource, SFX_Elements.LevelCompleteSFX);
    OnLevelStatus();
}

// Runs with GameManager already marked lost, which is what sends LevelStatus down its losing
// branch. The reason is filled in only for a ReasonBased game, before the failed panel appears.
void GameController::LoseSequence(int reasonIndex) {
    // A lost game offers no more time: its reason and the failed panel stand alone.
    flow::SetShown(Game_Elements.BeforeLevelFailed, false);
    DisableAudio();
    if (ReasonBased) SetGameOverReason(reasonIndex);
    PlayOnce(FX_AudioSource, SFX_Elements.LevelFailedSFX);
    OnLevelStatus();
}

// Only a warning stage: it leaves the game status alone, and LoseSequence hides this panel again
// if the level is then lost.
void GameController::BeforeGameLoose() {
    // The enemies may finish after the level was already lost another way.
    if (GameManager::Instance().lost()) return;
    PlayOnce(FX_AudioSource, SFX_Elements.LevelFailedSFX);
    flow::SetRequired(Game_Elements.BeforeLevelFailed, "Game_Elements.BeforeLevelFailed", true);
}

void GameController::DisableAudio() { SetMusicShown(false); }

void GameController::SetMusicShown(bool shown) {
    for (auto* loop : SFX_Elements.BGMusicLoops) flow::SetShown(loop, shown);
}

// The index is checked before anything is shown, so a bad one leaves the reason object as it was.
// The icon and the text are each optional.
void GameController::SetGameOverReason(int reasonIndex) {
    if (States.empty() || reasonIndex < 0 || reasonIndex >= int(States.size())) {
        engine::Log::Error("Game over reason for index " + std::to_string(reasonIndex) + " does not exist !");
        return;
    }
    flow::SetRequired(Game_Elements.ReasonObject, "Game_Elements.ReasonObject", true);
    if (Game_Elements.GameOverLogo) Game_Elements.GameOverLogo->sprite = States[reasonIndex].Icon;
    if (Game_Elements.GameOverText) Game_Elements.GameOverText->text = States[reasonIndex].Reason;
}

// The kinds of reward come from the band numbered like the level, but CalculateRewardAmount picks
// the amount from the band that matches the time left. The loop index is the position in both
// lists.
void GameController::GiveRewards() {
    const auto& bands = currentLevelData.RewardLevels;
    const int band = currentLevel - 1;
    // Each level takes its reward kinds from its own band; a level with fewer
    // bands than its number has none to take.
    if (band < 0 || band >= int(bands.size())) {
        engine::Log::Error("Level " + std::to_string(currentLevel) + " has " + std::to_string(bands.size()) +
                           " reward bands but takes its rewards from band " + std::to_string(currentLevel) +
                           "; no rewards given");
        return;
    }
    const auto& rewards = bands[band].RewardInfo;
    if (rewards.empty()) {
        engine::Log::Error("No rewards have been defined in the inspector !");
        return;
    }
    for (int i = 0; i < int(rewards.size()); ++i) {
        auto name = engine::EnumName(rewards[i].RewardType);
        if (!name) continue;
        const int amount = CalculateRewardAmount(i);
        // Overwritten on each pass, not summed: ResultOfHouse reports the amount of the last named
        // reward.
        Rewardamount = amount;
        engine::Log::Info("Reward # " + std::to_string(i) + "-> " + std::to_string(amount) + " " + std::string(*name));
    }
}

// LevelTime counts down, so the percentage is time left: 45 of 60 seconds gives 75. If several
// bands match, the last one wins; if none does, the value already in reward is returned.
int GameController::CalculateRewardAmount(int index) {
    const float limit = currentLevelData.TimeLimit();
    // Guards the division below against a zero limit.
    if (limit <= 0) {
        engine::Log::Error("GameController: level " + std::to_string(currentLevel) +
                           " has no time limit to reward against; the reward stays " + std::to_string(reward));
        return reward;
    }
    TimePerct = LevelTime / limit * 100.0f;
    const int percent = int(TimePerct);
    const auto& bands = currentLevelData.RewardLevels;
    for (size_t b = 0; b < bands.size(); ++b) {
        // Both ends are inclusive, and percent has lost its fraction: 50.5 counts as 50, so bands
        // ending at 50 and starting at 51 leave no gap.
        if (bands[b].MinTime > percent || percent > bands[b].MaxTime) continue;
        if (index < 0 || index >= int(bands[b].RewardInfo.size())) {
            engine::Log::Error("GameController: reward band " + std::to_string(b + 1) + " of level " +
                               std::to_string(currentLevel) + " has no reward " + std::to_string(index));
            continue;
        }
        reward = bands[b].RewardInfo[index].RewardAmount;
    }
    return reward;
}

void GameController::OnLevelStatus() { StartCoroutine(LevelStatus()); }

// The timer is paused first, so GameTimer returns at once and cannot spend time or report a loss
// during the waits below.
engine::Routine GameController::LevelStatus() {
    CancelInvoke();
    GameManager::Instance().PauseTimer();
    flow::SetShown(SFX_Elements.CountDown, false);
    if (GameManager::Instance().lost()) {
        co_await engine::WaitForSeconds{GameLooseDelay};
        flow::SetRequired(Game_Elements.LevelFailed, "Game_Elements.LevelFailed", true);
        co_await engine::WaitForSeconds{2.0f};
        // Time is frozen only after both waits, as they run on game time and would not finish at
        // scale 0. With a GameLooseDelay of 1, the panel appears at 1 second and the freeze comes
        // at 3.
        engine::Time::SetTimeScale(0.0f);
        co_return;
    }
    // The bound is the last house that leads on, whatever PlayableLevels says.
    if (GameManager::Instance().CurrentLevel <= 4) {
        engine::Log::Info("On Level Complete.......");
        // With PlayableLevels at 6, houses 1 to 4 lead on here and 5 and 6 go to the final panel.
        // With PlayableLevels at 3, house 3 goes there too.
        if (currentLevel != PlayableLevels) {
            UpdateLevel();
            co_return;
        }
    }
    // The last house ends on its own panel, not the one that leads on.
    flow::SetShown(HouseCompletePanel, false);
    if (IsLastHouse() && ClosingFilm)
        StartCoroutine(PlayClosingFilm());
    else
        ShowFinalPanel();
}

HouseResult GameController::ResultOfHouse() const {
    HouseResult result;
    result.level = currentLevel;
    // Rewardamount keeps its value from an earlier house, so a level that gives no reward must
    // report 0 explicitly.
    result.coins = currentLevelData.GiveReward ? Rewardamount : 0;
    const auto& record = SaveData::Instance();
    // The clock the player raced: the house's countdown, or its time limit when that was shorter.
    if (currentLevel >= 1 && currentLevel <= int(record.HouseTime.size()))
        result.timeLeft = record.HouseTime[size_t(currentLevel - 1)];
    // With 80 seconds left on the house's clock and 45 on the level's, the result is 45.
    if (isTimerEnabled) result.timeLeft = std::min(result.timeLeft, LevelTime);
    // Flags that were already set when the house began are left out, so a replayed house lists
    // only new finds.
    for (size_t i = 0; i < record.InventoryFound.size(); ++i)
        if (record.InventoryFound[i] && !foundAtStart_[i]) result.clues.push_back(int(i));
    return result;
}

// With 6 playable levels but 5 records, house 4 leads on and house 5 does not.
bool GameController::LeadsOn() const { return currentLevel < std::min(PlayableLevels, int(Levels.size())); }

// The two buttons exclude each other: LeadsOn needs a level below the number of records,
// IsLastHouse one equal to it. Empty FinalWords leave the label's text as it is.
void GameController::ShowFinalPanel() {
    if (FinalText && !currentLevelData.FinalWords.empty()) FinalText->text = currentLevelData.FinalWords;
    flow::SetShown(FollowHerButton, LeadsOn());
    flow::SetShown(CreditsButton, IsLastHouse() && CreditsRoll);
    flow::SetRequired(Game_Elements.FinalComplete, "Game_Elements.FinalComplete", true);
}

// UpdateLevel starts the next house before the loading panel goes up; while that panel shows,
// ClocksHeld keeps the house's timer from running.
void GameController::FollowHer() {
    if (!LeadsOn()) {
        engine::Log::Error("GameController: level " + std::to_string(currentLevel) + " leads on to no other house");
        return;
    }
    flow::SetShown(Game_Elements.FinalComplete, false);
    UpdateLevel();
    LoadingPanelTrue();
}

// The story's end runs on game time; a house that ended paused must not hold the film.
engine::Routine GameController::PlayClosingFilm() {
    engine::Time::SetTimeScale(1.0f);
    ClosingFilm->SetActive(true);
    co_await engine::WaitForSeconds{ClosingFilmLength};
    EndClosingFilm();
}

// Reached both from PlayClosingFilm's wait and as an operation of its own. The film's active flag
// lets only the first arrival through to the final panel.
void GameController::EndClosingFilm() {
    // Skipped, the film's own end comes later and finds it gone.
    if (!ClosingFilm || !ClosingFilm->activeSelf()) return;
    ClosingFilm->SetActive(false);
    ShowFinalPanel();
}

void GameController::ShowCredits() {
    if (!CreditsRoll) {
        engine::Log::Error("GameController: CreditsRoll has not been assigned in the inspector !");
        return;
    }
    flow::SetShown(Game_Elements.FinalComplete, false);
    CreditsRoll->SetActive(true);
}

// Progress moves only when the house just won is the one the record names: winning 3 with the
// record at 3 makes it 4, while winning 2 leaves it at 3. StartLevel runs either way.
void GameController::UpdateLevel() {
    auto& record = SaveData::Instance();
    engine::Log::Info("Update level rancurrentLevel " + std::to_string(currentLevel) + "savedatalevel " +
                      std::to_string(record.Level));
    if (currentLevel == record.Level) {
        engine::Log::Info("Update level check ran");
        SendMessage("I SHOULD MOVE TO THE NEXT HOUSE NOW");
        record.SavedSessionStatus = 1;
        ++GameManager::Instance().CurrentLevel;
        ++record.Level;
        SaveLoad::SaveProgress();
        // Reset before StartLevel, or the next house's objectives would be counted on from the
        // previous house's total.
        FinishCount = 0;
    }
    StartLevel();
}

void GameController::LoadingPanelTrue() {
    engine::Time::SetTimeScale(1.0f);
    flow::SetShown(HouseCompletePanel, false);
    flow::SetShown(LoadingPanel, true);
    engine::Log::Info("Ads calling here");
    // The string must match the name given in RegisterOperations; renaming the method alone would
    // leave the panel up.
    Invoke("LoadingPanelOff", 4.0f);
}

void GameController::LoadingPanelOff() {
    flow::SetShown(LoadingPanel, false);
    SendMessage("I SHOULD FOLLOW THE DOG NOW");
}

void GameController::SendMessage(const std::string& text) {
    if (messageSystem)
        messageSystem->SendMessage(text);
    else
        engine::Log::Error("GameController: messageSystem has not been assigned in the inspector ! (\"" + text + "\")");
}
