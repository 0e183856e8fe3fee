#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "threats/enemy.h"

// The house turning on the player when its time runs out: blood, enemies
// pouring out of the spawn points and chasing the player, hurt sounds, and
// after ten seconds the report of the player's death. Extra time removes
// the house's enemies and readies the next run.
class SpawnDeath : public engine::Component {
    HF_COMPONENT(SpawnDeath)
public:
    // Class-wide: raised once by each run, ten seconds after the expiry.
    static inline engine::Event<> onEnemiesFinished;

    std::vector<engine::GameObject*> EnemyPositions;
    std::vector<std::string> hurtSounds;  // clip names
    std::vector<engine::GameObject*> bugClones;
    std::vector<engine::GameObject*> evilClones;
    engine::GameObject* bugPrefab = nullptr;
    engine::GameObject* evilPrefab = nullptr;
    engine::GameObject* water = nullptr;
    int bugsCount = 20;
    int evilCount = 10;
    engine::RoutineHandle co, bugs, evils, hurt;
    engine::GameObject* player = nullptr;
    engine::GameObject* bloodSpaltter = nullptr;
    // Hidden from the expiry until extra time or the level's end: the HUD and
    // its buttons, which a dying player no longer uses.
    std::vector<engine::GameObject*> withdrawnControls;

    void Start() override { player = FindPlayer(); }
    void OnEnable() override;
    void OnDisable() override;
    // While the enemies come, the view turns to the nearest of them.
    void Update() override;
    void Reflect(engine::Fields& f) override;

    engine::Routine SpawnBugs() { return Spawn(bugPrefab, bugClones, bugsCount); }
    engine::Routine SpawnEvils() { return Spawn(evilPrefab, evilClones, evilCount); }
    engine::Routine HurtSounds();
    engine::Routine TheEnd();

private:
    // What a house produces when its time is over.
    enum class Threat { None, Bugs, Evils, Water };
    static Threat ThreatOf(int level);

    void SpawnEnemies();
    void DestroyEnemyClones();
    // The house was won or is left: the whole run stops and leaves nothing behind.
    void EndRun();
    // The player's controls away from the expiry, back once the run is over.
    void WithdrawControls(bool withdrawn);
    engine::GameObject* NearestEnemy() const;
    // Creates `count` copies of the template, one every 0.2 seconds.
    engine::Routine Spawn(engine::GameObject* prefab, std::vector<engine::GameObject*>& clones, int& count);
    // A random spawn point out of the player's reach; the farthest when all
    // are near. Null when every entry is empty.
    engine::GameObject* SpawnPoint();
    void PlayHurtSound();
    bool HasSpawnPoints();

    // From the expiry until extra time or the end of the run.
    bool running_ = false;
    bool reportedEmptyPoint_ = false;
    bool reportedFewSounds_ = false;
    bool reportedNoSource_ = false;
};
