/*
 * Follows what happens once a house's time is over: enemies or water appear, blood and hurt sounds
 * run for ten seconds, then a panel offers extra time or giving up. Tests reach that point by
 * starting a house with under a second left, or by raising the expiry event themselves. They then
 * count clones, played clips and log lines at known moments. Taking the extra time has to undo the
 * whole sequence, because the same spawner must be able to run it again. The remaining tests take
 * away spawn points, enemies or sounds and check that the player still gets the choice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/game_manager.h"
#include "tests/threats/threat_scene.h"

namespace threat_test {
namespace {
using engine::LogLevel;

const std::string kPanel = "/Canvas/BeforeLevelFailed";
const std::string kBlood = "/Canvas/Blood";

// A house whose stored time runs out in the second frame.
House Expiring(int level) { return {.level = level, .houseTime = 0.5f}; }

TEST_F(ThreatTest, FirstHouseSendsTwentyBugsThenReportsTheDeathAfterTenSeconds) {
    Start(Expiring(1));
    // Stays negative if the event is never raised, which makes the check against 10 s fail instead
    // of passing by chance.
    double finishedAt = -1;
    auto token = SpawnDeath::onEnemiesFinished.Subscribe([&] { finishedAt = engine->time(); });
    Frames(1);
    ASSERT_TRUE(Lines(LogLevel::Info, "Enemies are Spawning"));
    const double expiry = engine->time();
    EXPECT_TRUE(Shown(kBlood));

    std::vector<double> appeared;
    int hurtAt4 = 0;
    while (engine->time() < expiry + 10.5) {
        Frames(1);
        while (int(appeared.size()) < Clones("Bug")) appeared.push_back(engine->time() - expiry);
        // Sampled in the frame the twentieth bug is out, about 4 s after expiry, to show that hurt
        // sounds start while enemies are still arriving. A zero is sampled again in later frames.
        if (appeared.size() == 20 && !hurtAt4) hurtAt4 = Played("hurt_grunt_1") + Played("hurt_grunt_2");
    }
    ASSERT_EQ(appeared.size(), 20u);
    // Bugs come 0.2 s apart with the first after one interval, so bug 0 is due at 0.2 s and bug 19
    // at 4.0 s. The tolerance is a frame and a half, as arrivals are seen only at frame ends.
    for (size_t i = 0; i < appeared.size(); ++i) EXPECT_NEAR(appeared[i], 0.2 * (i + 1), 1.5 / 60) << "bug " << i;
    EXPECT_EQ(spawner().bugsCount, 0);
    EXPECT_NEAR(finishedAt - expiry, 10.0, 1.5 / 60);
    EXPECT_EQ(Clones("Evil"), 0);

    // Hurt sounds one or two seconds apart until the end, then none.
    const int hurts = Played("hurt_grunt_1") + Played("hurt_grunt_2");
    // Ten seconds hold five sounds at gaps of 2 s and ten at gaps of 1 s.
    EXPECT_GE(hurts, 5);
    EXPECT_LE(hurts, 10);
    EXPECT_GE(hurtAt4, 2);
    EXPECT_FALSE(Shown(kBlood));
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_EQ(Played("level_failed"), 1);
    Seconds(5);
    EXPECT_EQ(Played("hurt_grunt_1") + Played("hurt_grunt_2"), hurts);
    EXPECT_EQ(Clones("Bug"), 20);  // they stay and keep chasing
    SpawnDeath::onEnemiesFinished.Unsubscribe(token);
}

TEST_F(ThreatTest, EnemiesChaseThePlayer) {
    Start(Expiring(2));
    auto& player = Object("/Player")->transform();
    Seconds(2.5f);
    ASSERT_EQ(Clones("Evil"), 10);
    player.SetPosition({3, 0, 2});
    // Enemies need not all run in the same frame, so each one seen running at some point in these
    // 120 frames is collected once.
    std::set<EnemyEvil*> ran;
    for (int frame = 0; frame < 120; ++frame) {
        Seconds(1.0f / 60.0f);
        for (auto* enemy : scene().FindObjectsOfType<EnemyEvil>())
            if (enemy->GetComponent<engine::Animation>()->IsPlaying("Run")) ran.insert(enemy);
    }
    EXPECT_EQ(ran.size(), 10u) << "each runs after the player that moved away";
    Seconds(4);
    int idling = 0;
    float nearest = 100.0f;
    for (auto* enemy : scene().FindObjectsOfType<EnemyEvil>()) {
        EXPECT_EQ(enemy->player, Object("/Player"));
        const float distance = glm::distance(enemy->transform().position(), player.position());
        nearest = std::min(nearest, distance);
        // The first ring stands at arm's length, the rest crowd in behind it.
        EXPECT_LT(distance, 4.0f) << enemy->gameObject().path();
        const bool standing = glm::length(enemy->agent->velocity()) < EnemyChaser::kStandingSpeed;
        const bool idles = enemy->GetComponent<engine::Animation>()->IsPlaying("Idle");
        // The clip has to agree with the speed in both directions: an enemy below the standing
        // speed idles, and one that still moves does not.
        EXPECT_EQ(idles, standing) << enemy->gameObject().path();
        idling += idles;
    }
    EXPECT_GT(idling, 0) << "no enemy stood still by the player";
    EXPECT_GT(nearest, EnemyChaser::kArmsLength * 0.7f) << "one stands inside the player";
    EXPECT_LT(nearest, EnemyChaser::kArmsLength * 1.5f);
}

// Enemies appear out of the player's reach: a spawn point within 3 m of the
// player is passed over, and when every point is that near the farthest one
// is used.
TEST_F(ThreatTest, EnemiesDoNotAppearOnThePlayer) {
    struct Case {
        const char* name;
        glm::vec3 player;
        std::vector<glm::vec3> points;
        std::vector<int> used;  // the points enemies may come out of
    };
    // The second row has points about 1.4 m and 2 m from the player, so only the two at 6 m may be
    // used. In the third all four lie within 3 m, at 2, 2.8, 2 and 1 m, so point 1, the farthest,
    // has to serve for every bug.
    const std::vector<Case> cases = {
        {"on a point", {-8, 0, -8}, {{-8, 0, -8}, {8, 0, -8}, {-8, 0, 8}, {8, 0, 8}}, {1, 2, 3}},
        {"near two", {0, 0, 0}, {{1, 0, 1}, {-2, 0, 0}, {6, 0, 0}, {0, 0, -6}}, {2, 3}},
        {"all near", {0, 0, 0}, {{2, 0, 0}, {0, 0, 2.8f}, {-2, 0, 0}, {0, 0, -1}}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(Expiring(1));
        // Start has run only the first frame and the expiry comes in the next, so player and
        // points are in place before the spawner chooses.
        Object("/Player")->transform().SetPosition(c.player);
        for (size_t i = 0; i < c.points.size(); ++i)
            Object("/Spawns/Point" + std::to_string(i))->transform().SetPosition(c.points[i]);
        std::vector<int> seen(c.points.size(), 0);
        // Twenty bugs take about 4 s; the limit of 6 s keeps a spawner that stops early from
        // hanging the loop.
        const double until = engine->time() + 6;
        for (int counted = 0; counted < 20 && engine->time() < until;) {
            Frames(1);
            // `counted` carries over between frames, so each bug is assigned to a point once, when
            // it first appears. Later it would have walked towards the player and might be nearer
            // to another point.
            const auto& bugs = spawner().bugClones;
            // A new bug stands, at most a frame's walk away, by the point it came out of.
            for (; counted < int(bugs.size()); ++counted) {
                glm::vec3 at = bugs[size_t(counted)]->transform().position();
                auto distance = [&](size_t i) { return glm::distance(at, c.points[i]); };
                size_t nearest = 0;
                for (size_t i = 1; i < c.points.size(); ++i)
                    if (distance(i) < distance(nearest)) nearest = i;
                ++seen[nearest];
            }
        }
        int fromUsed = 0;
        for (size_t i = 0; i < seen.size(); ++i) {
            bool allowed = std::find(c.used.begin(), c.used.end(), int(i)) != c.used.end();
            if (allowed)
                fromUsed += seen[i];
            else
                EXPECT_EQ(seen[i], 0) << "point " << i;
        }
        // Only the sum is fixed: how the bugs are shared among the allowed points is left open,
        // and a bug that was never seen makes the sum fall short.
        EXPECT_EQ(fromUsed, 20);
    }
}

TEST_F(ThreatTest, WhatEachHouseProduces) {
    struct Case {
        int level;
        int bugs, evils;
        bool water;
    };
    // Houses 1 and 4 send bugs, 2 and 7 the larger set's counterpart of ten, and 3 raises water.
    // House 8 produces nothing, yet blood, hurt sounds and the panel have to follow there as well.
    for (Case c : {Case{1, 20, 0, false}, Case{4, 20, 0, false}, Case{2, 0, 10, false}, Case{7, 0, 10, false},
                   Case{3, 0, 0, true}, Case{8, 0, 0, false}}) {
        Start({.level = c.level});
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Raised by hand because these houses start with their usual time, far from running out,
        // and the countdown of house 8 does not run at all.
        HouseTimers::onTimeOver.Raise();
        Seconds(5);
        EXPECT_EQ(Clones("Bug"), c.bugs);
        EXPECT_EQ(Clones("Evil"), c.evils);
        EXPECT_EQ(Shown("/Water"), c.water);
        EXPECT_TRUE(Shown(kBlood));
        EXPECT_GE(Played("hurt_grunt_1") + Played("hurt_grunt_2"), 2);
        Seconds(5.1f);
        EXPECT_FALSE(Shown(kBlood));
        EXPECT_TRUE(Shown(kPanel));

        ASSERT_TRUE(Tap(kPanel + "/ExtraTime"));
        EXPECT_TRUE(Lines(LogLevel::Info, "Destroy Bugs Ran"));
        Frames(1);
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_EQ(Clones("Bug") + Clones("Evil"), 0);
        EXPECT_FALSE(Shown("/Water"));
        // Spawning counts these down, so they have to be full again or a second expiry would bring
        // too few enemies.
        EXPECT_EQ(spawner().bugsCount, 20);
        EXPECT_EQ(spawner().evilCount, 10);
    }
}

TEST_F(ThreatTest, ASecondExpiryBringsAFullNewSetThatTheNextExtraTimeRemoves) {
    Start(Expiring(2));
    Seconds(10.5f);
    ASSERT_TRUE(Tap(kPanel + "/ExtraTime"));
    Frames(1);
    EXPECT_EQ(Clones("Evil"), 0);
    EXPECT_NEAR(timers().timeCount, 905.0f - 1.0f / 60, 1e-3);
    EXPECT_EQ(Label("/Canvas/HouseTime"), "House Time : 15:04");

    // Anything below 1 s expires in the next frame. That a second set comes shows that the extra
    // time armed the expiry again.
    timers().timeCount = 0.5f;  // the extra time used up
    Seconds(3);
    EXPECT_EQ(Lines(LogLevel::Info, "Enemies are Spawning"), 2);
    EXPECT_EQ(Clones("Evil"), 10);
    EXPECT_EQ(spawner().evilClones.size(), 20u);  // the first set's places stay, empty
    Seconds(8);
    ASSERT_TRUE(Shown(kPanel));
    ASSERT_TRUE(Tap(kPanel + "/ExtraTime"));
    Frames(1);
    EXPECT_EQ(Clones("Evil"), 0);
    EXPECT_EQ(Lines(LogLevel::Info, "Destroy Bugs Ran"), 2);
}

TEST_F(ThreatTest, GivingUpLosesTheLevel) {
    Start(Expiring(1));
    Seconds(10.5f);
    ASSERT_TRUE(Tap(kPanel + "/GiveUp"));
    EXPECT_TRUE(GameManager::Instance().lost());
    // Checked without running another frame: the tap itself has to close the panel, and a second
    // tap then finds no button.
    EXPECT_FALSE(Shown(kPanel)) << "the choice is made";
    EXPECT_FALSE(Tap(kPanel + "/GiveUp"));
}

TEST_F(ThreatTest, ACountOfZeroCreatesNothing) {
    Start({.level = 1, .houseTime = 0.5f, .bugsCount = 0});
    Frames(1);
    // With nothing to create, the spawning routine must not be left running after the expiry.
    EXPECT_FALSE(engine->IsRunning(spawner().bugs));
    Seconds(5);
    EXPECT_EQ(Clones("Bug"), 0);
    // The fixture's bare interaction controller reports its own missing fields.
    for (const auto& e : log.entries())
        if (e.level == LogLevel::Error && !e.text.starts_with("Interact on")) ADD_FAILURE() << e.text;
}

TEST_F(ThreatTest, NoSpawnPointsStillLetTheLevelBeLostOrContinued) {
    Start({.level = 2, .houseTime = 0.5f, .spawnPoints = false});
    Seconds(1);
    EXPECT_EQ(Lines(LogLevel::Error,
                    "SpawnDeath on \"/SpawnDeath\": no EnemyPositions assigned in the inspector; "
                    "level 2 spawns no enemies"),
              1);
    // The missing points cost only the enemies. Blood, sounds and the panel keep their usual
    // times, so the 10.5 s run here passes the panel's ten.
    EXPECT_TRUE(Shown(kBlood));
    Seconds(9.5f);
    EXPECT_EQ(Clones("Evil"), 0);
    EXPECT_GE(Played("hurt_grunt_1") + Played("hurt_grunt_2"), 4);
    EXPECT_TRUE(Shown(kPanel));
    ASSERT_TRUE(Tap(kPanel + "/ExtraTime"));
    EXPECT_FALSE(Shown(kPanel));
}

TEST_F(ThreatTest, FewerThanTwoHurtSoundsPlayWhatThereIs) {
    for (auto sounds : {std::vector<std::string>{"hurt_grunt_1"}, std::vector<std::string>{}}) {
        Start({.level = 3, .houseTime = 0.5f, .hurtSounds = sounds});
        Seconds(10.2f);
        SCOPED_TRACE(sounds.size());
        EXPECT_EQ(Lines(LogLevel::Error, "SpawnDeath on \"/SpawnDeath\": hurtSounds needs 2 clips, " +
                                             std::to_string(sounds.size()) + " assigned in the inspector"),
                  1);
        // A single clip has to carry the whole rhythm, at least five times in ten seconds. With no
        // clip the bound of 0 is met by any count, so that round rests on the logged error and on
        // the panel still appearing.
        EXPECT_GE(Played("hurt_grunt_1"), sounds.empty() ? 0 : 5);
        EXPECT_EQ(Played("hurt_grunt_2"), 0);
        EXPECT_TRUE(Shown(kPanel));
        log.Clear();
    }
}

}  // namespace
}  // namespace threat_test
