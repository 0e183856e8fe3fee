/*
 * Runs the sequence that follows a house's expiry and takes it down again. SpawnEnemies withdraws
 * the controls and starts the level's threat beside two coroutines, the repeating hurt sounds and
 * the timed TheEnd. Meanwhile Update turns the player towards the nearest clone. Extra time ends
 * the run through DestroyEnemyClones, a win or a disable through EndRun, and running_ marks the
 * span between. Spawning, aiming and clean-up share the two clone lists.
 */
#include "threats/spawn_death.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_source.h"
#include "engine/control/first_person_controller.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/flow_helpers.h"
#include "game/game_controller.h"
#include "game/game_manager.h"
#include "threats/house_timers.h"

namespace {
using flow::SetShown;

// At this pace 20 bugs take about 4 seconds and 10 evils about 2, well inside the delay before
// TheEnd reports.
constexpr float kSpawnInterval = 0.2f;
constexpr float kDeathDelay = 10.0f;
// Spawn counts bugsCount and evilCount down to 0; clean-up sets them back to these numbers for the
// next run.
constexpr int kBugs = 20;
constexpr int kEvils = 10;
// An enemy appearing closer than this would have the player before it is seen.
constexpr float kSpawnClearance = 3.0f;
// Fast enough to face any enemy within about a second.
constexpr float kDeathTurnSpeed = 240.0f;  // degrees a second
// Where on an enemy's height the player looks: its face, not its belly.
constexpr float kFaceHeight = 0.85f;

// Destroys what the list still holds; the entries destroyed stay as empty
// places, so a later pass skips them. Hidden first, they leave the crowd at
// once, before the next house's ground replaces theirs.
void DestroyAll(std::vector<engine::GameObject*>& clones) {
    // Taken by reference, so that the null written below lands in the list itself.
    for (auto*& clone : clones) {
        SetShown(clone, false);
        engine::Destroy(clone);
        clone = nullptr;
    }
}
}  // namespace

// A level outside 1 to 7 gives None: the run still has its blood, sounds and timed end, but no
// enemies or water.
SpawnDeath::Threat SpawnDeath::ThreatOf(int level) {
    switch (level) {
        case 1:
        case 4:
            return Threat::Bugs;
        case 2:
        case 5:
        case 6:
        case 7:
            return Threat::Evils;
        case 3:
            return Threat::Water;
        default:
            return Threat::None;
    }
}

// The events are class-wide, so each subscription here needs its match in OnDisable, or a raise
// would still reach a disabled spawner.
void SpawnDeath::OnEnable() {
    HouseTimers::onTimeOver.Subscribe(this, &SpawnDeath::SpawnEnemies);
    HouseTimers::OnAfterRewardTime.Subscribe(this, &SpawnDeath::DestroyEnemyClones);
    GameController::onLevelWon.Subscribe(this, &SpawnDeath::EndRun);
}

// The house is hidden when the next one starts: its run must not outlive it.
void SpawnDeath::OnDisable() {
    HouseTimers::onTimeOver.Unsubscribe(this, &SpawnDeath::SpawnEnemies);
    HouseTimers::OnAfterRewardTime.Unsubscribe(this, &SpawnDeath::DestroyEnemyClones);
    GameController::onLevelWon.Unsubscribe(this, &SpawnDeath::EndRun);
    // When the object itself is being destroyed, the clones and controls are left alone.
    if (!gameObject().destroyPending()) EndRun();
}

void SpawnDeath::SpawnEnemies() {
    engine::Log::Info("Enemies are Spawning");
    running_ = true;
    WithdrawControls(true);
    SetShown(bloodSpaltter, true);
    switch (ThreatOf(GameManager::Instance().CurrentLevel)) {
        case Threat::Bugs:
            if (HasSpawnPoints()) bugs = StartCoroutine(SpawnBugs());
            break;
        case Threat::Evils:
            if (HasSpawnPoints()) evils = StartCoroutine(SpawnEvils());
            break;
        case Threat::Water:
            SetShown(water, true);
            break;
        case Threat::None:
            break;
    }
    // Started whatever the switch did, so a house without spawn points still reaches its end after
    // ten seconds.
    hurt = StartCoroutine(HurtSounds());
    co = StartCoroutine(TheEnd());
}

bool SpawnDeath::HasSpawnPoints() {
    if (!EnemyPositions.empty()) return true;
    engine::Log::Error("SpawnDeath on \"" + gameObject().path() +
                       "\": no EnemyPositions assigned in the inspector; level " +
                       std::to_string(GameManager::Instance().CurrentLevel) + " spawns no enemies");
    return false;
}

// Both references are held across the waits, so they must name fields of this component, as
// SpawnBugs and SpawnEvils do; a caller's local would be gone by the first resume.
engine::Routine SpawnDeath::Spawn(engine::GameObject* prefab, std::vector<engine::GameObject*>& clones, int& count) {
    if (!prefab && count > 0) {
        engine::Log::Error("SpawnDeath on \"" + gameObject().path() +
                           "\": an enemy template has not been assigned in the inspector");
        co_return;
    }
    // Counted down to 0; a negative count authored by mistake creates none.
    while (count > 0) {
        co_await engine::WaitForSeconds{kSpawnInterval};
        if (engine::GameObject* point = SpawnPoint())
            clones.push_back(engine::Instantiate(*prefab, point->transform().position(), glm::quat(1, 0, 0, 0)));
        // Lowered even when no point was found, so a list of empty entries cannot keep the loop
        // going.
        --count;
    }
}

engine::GameObject* SpawnDeath::SpawnPoint() {
    player = CurrentPlayer(player);
    std::vector<engine::GameObject*> clear;
    engine::GameObject* farthest = nullptr;
    // Below any real distance, so that a point right on the player can still be the farthest.
    float farthestDistance = -1.0f;
    for (engine::GameObject* point : EnemyPositions) {
        if (!point) {
            if (!reportedEmptyPoint_)
                engine::Log::Error("SpawnDeath on \"" + gameObject().path() +
                                   "\": an entry of EnemyPositions is empty");
            reportedEmptyPoint_ = true;
            continue;
        }
        // Without a player each point counts as just far enough, which leaves them all to chance.
        float distance =
            player ? glm::distance(point->transform().position(), player->transform().position()) : kSpawnClearance;
        if (distance >= kSpawnClearance) clear.push_back(point);
        if (distance > farthestDistance) farthestDistance = distance, farthest = point;
    }
    // Points at 1 and 2.5 metres are both too near, so the one at 2.5 is returned; add one at 4
    // and it is the only choice.
    if (clear.empty()) return farthest;
    // The indexing relies on Range leaving out its upper bound.
    return clear[size_t(engine::Random::Range(0, int(clear.size())))];
}

// It has no end of its own: TheEnd or EndRun stops it through the hurt handle.
engine::Routine SpawnDeath::HurtSounds() {
    for (;;) {
        co_await engine::WaitForSeconds{float(engine::Random::Range(1, 3))};
        PlayHurtSound();
    }
}

void SpawnDeath::PlayHurtSound() {
    // Only the first two clips are used, even with five assigned; a single clip is reported once
    // and still plays.
    const int clips = std::min(int(hurtSounds.size()), 2);
    if (clips < 2 && !reportedFewSounds_) {
        reportedFewSounds_ = true;
        engine::Log::Error("SpawnDeath on \"" + gameObject().path() + "\": hurtSounds needs 2 clips, " +
                           std::to_string(hurtSounds.size()) + " assigned in the inspector");
    }
    player = CurrentPlayer(player);
    auto* source = player ? player->GetComponent<engine::AudioSource>() : nullptr;
    if (!source && !reportedNoSource_) {
        reportedNoSource_ = true;
        engine::Log::Error("SpawnDeath on \"" + gameObject().path() +
                           "\": no active player with an AudioSource to play the hurt sounds on");
    }
    if (clips == 0 || !source) return;
    source->PlayOneShot(hurtSounds[size_t(engine::Random::Range(0, clips))]);
}

engine::Routine SpawnDeath::TheEnd() {
    co_await engine::WaitForSeconds{kDeathDelay};
    if (onEnemiesFinished.subscriberCount() > 0) onEnemiesFinished.Raise();
    // Only the blood and the sounds stop here. Enemies, water, withdrawn controls and running_
    // stay until DestroyEnemyClones or EndRun.
    SetShown(bloodSpaltter, false);
    StopCoroutine(hurt);
    StopCoroutine(co);
}

void SpawnDeath::EndRun() {
    // A disable after a win, or after extra time, finds nothing left to undo and must not touch
    // the controls again.
    if (!running_) return;
    // Stopped before the lists are emptied, so that no spawner adds a clone afterwards.
    for (auto* routine : {&co, &hurt, &bugs, &evils}) StopCoroutine(*routine);
    SetShown(bloodSpaltter, false);
    SetShown(water, false);
    // Both lists are cleared without asking CurrentLevel, so the result holds even if the level
    // has already moved on.
    DestroyAll(bugClones);
    DestroyAll(evilClones);
    bugsCount = kBugs;
    evilCount = kEvils;
    // Cuts off a hurt sound still playing; done before WithdrawControls, which may put another
    // character in player.
    if (auto* source = player ? player->GetComponent<engine::AudioSource>() : nullptr) source->Stop();
    WithdrawControls(false);
    running_ = false;
}

void SpawnDeath::WithdrawControls(bool withdrawn) {
    for (auto* controls : withdrawnControls) SetShown(controls, !withdrawn);
    // Looked up again because the character may have been switched since the expiry.
    player = CurrentPlayer(player);
    if (auto* walker = player ? player->GetComponent<engine::FirstPersonController>() : nullptr)
        walker->SetEnabled(!withdrawn);
}

void SpawnDeath::Update() {
    if (!running_) return;
    engine::GameObject* enemy = NearestEnemy();
    // WithdrawControls has disabled this controller for the run; it is still told directly where
    // to turn.
    auto* walker = player ? player->GetComponent<engine::FirstPersonController>() : nullptr;
    if (!enemy || !walker) return;
    const auto* agent = enemy->GetComponent<engine::NavMeshAgent>();
    // An agent 2 metres high puts the point 1.7 metres above the enemy's position.
    const glm::vec3 face = enemy->transform().position() + glm::vec3(0, agent ? agent->height * kFaceHeight : 0.0f, 0);
    walker->TurnToward(face, kDeathTurnSpeed * engine::Time::deltaTime());
}

engine::GameObject* SpawnDeath::NearestEnemy() const {
    if (!player) return nullptr;
    engine::GameObject* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const auto* clones : {&bugClones, &evilClones})
        for (engine::GameObject* enemy : *clones) {
            if (!enemy || enemy->destroyPending()) continue;
            const float distance = glm::distance(enemy->transform().position(), player->transform().position());
            // The first live enemy is taken whatever its distance, so the starting 0 is never
            // compared.
            if (!nearest || distance < nearestDistance) nearest = enemy, nearestDistance = distance;
        }
    return nearest;
}

void SpawnDeath::DestroyEnemyClones() {
    engine::Log::Info("Destroy Bugs Ran");
    // With this cleared a later EndRun returns early, so the lists and counts have to be put right
    // here.
    running_ = false;
    WithdrawControls(false);
    switch (ThreatOf(GameManager::Instance().CurrentLevel)) {
        case Threat::Bugs:
            StopCoroutine(bugs);
            DestroyAll(bugClones);
            // Without the reset the next expiry would find 0 left to create, and no bug would
            // come.
            bugsCount = kBugs;
            break;
        case Threat::Evils:
            StopCoroutine(evils);
            DestroyAll(evilClones);
            evilCount = kEvils;
            break;
        case Threat::Water:
            SetShown(water, false);
            break;
        case Threat::None:
            break;
    }
}

void SpawnDeath::Reflect(engine::Fields& f) {
    f("EnemyPositions", EnemyPositions);
    f("hurtSounds", hurtSounds);
    f("bugPrefab", bugPrefab);
    f("evilPrefab", evilPrefab);
    f("water", water);
    f("bugsCount", bugsCount);
    f("evilCount", evilCount);
    f("bloodSpaltter", bloodSpaltter);
    f("withdrawnControls", withdrawnControls);
}
