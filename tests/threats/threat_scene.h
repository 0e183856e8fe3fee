#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"
#include "threats/game_timer.h"
#include "threats/house_timers.h"
#include "threats/spawn_death.h"

namespace threat_test {

using nlohmann::json;

// A gameplay scene in miniature around the threats: a controller with eight
// one-objective levels and the before-level-failed panel, the house clock,
// the spawner with four spawn points on a walkable floor, the two enemy
// templates, the water and the blood, and a player standing in the middle.
struct House {
    int level = 1;
    std::string mode = "Easy";
    std::optional<float> houseTime = std::nullopt;  // stored for the level; else the new record's
    std::optional<float> gameTime = std::nullopt;
    bool spawnPoints = true;
    std::vector<std::string> hurtSounds{"hurt_grunt_1", "hurt_grunt_2"};
    int bugsCount = 20;
    int evilCount = 10;
    bool gameTimer = false;
};

json ThreatScene(const House& setup);

class ThreatTest : public testing_support::EngineTest {
protected:
    ~ThreatTest() override;
    // Writes the save file the setup asks for, opens the scene and runs its
    // first frame.
    void Start(const House& setup);
    // Opens the scene again, as leaving and coming back does.
    void Restart(const House& setup);

    HouseTimers& timers() { return *Object("/HouseTimers")->GetComponent<HouseTimers>(); }
    SpawnDeath& spawner() { return *Object("/SpawnDeath")->GetComponent<SpawnDeath>(); }
    bool Shown(const std::string& path) { return Object(path) && Object(path)->activeInHierarchy(); }
    // Live copies of a template in the scene.
    int Clones(const std::string& name);
    int Played(const std::string& clip);
    // Runs frames until the house's time has run out (the label reads 00:00).
    void RunOut();
    // How many lines of that level read exactly so.
    int Lines(engine::LogLevel level, const std::string& text) const { return log.Count(level, text); }
};

}  // namespace threat_test
