/*
 * Makes the subsystem's concrete components known to the engine's registry; the shared bases
 * Countdown and EnemyChaser are not registered, only the types derived from them.
 */
#include "threats/threats_components.h"

#include "engine/core/registry.h"
#include "threats/clock_panel.h"
#include "threats/enemy.h"
#include "threats/game_timer.h"
#include "threats/heartbeat.h"
#include "threats/house_timers.h"
#include "threats/spawn_death.h"

void RegisterThreatsComponents(engine::ComponentRegistry& registry) {
    registry.Register<HouseTimers>();
    registry.Register<SpawnDeath>();
    registry.Register<EnemyBug>();
    registry.Register<EnemyEvil>();
    registry.Register<Timer>();
    registry.Register<Heartbeat>();
    registry.Register<ClockPanel>();
}
