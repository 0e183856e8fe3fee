"""The threats of the gameplay scene: the clock panel on the HUD (the house
clock, the game clock and the house's time limit), the two choices of the before-level-failed panel, an enemy spawner
in each house over its spawn points, the two enemy templates, the flood of
the third house and the blood over the screen.

Runs after controller.py and flow_ui.py and before furnishing.py; it looks up
their canvas, HUD, panel and players by path and only adds to them. Its own
roots come after the gameplay controller's, so the clocks start once the
controller has chosen the house.
"""

import creatures
import houses
from controller import label
from scene_lib import UI
from flow_ui import button

HURT_SOUNDS = ["hurt_grunt_1", "hurt_grunt_2"]
# A walking player makes 3 m/s; both kinds are faster, so no one outruns them.
# They head for arm's length round the player (the chaser's own reach) and
# stop there, rather than in the player's eyes.
BUG_AGENT = {"speed": creatures.BUG_RUN_SPEED, "acceleration": 12.0, "radius": 0.35, "height": 0.6,
             "stoppingDistance": 0.2}
EVIL_AGENT = {"speed": creatures.EVIL_RUN_SPEED, "acceleration": 10.0, "radius": 0.4, "height": 1.9,
              "stoppingDistance": 0.2}
MIN_SPAWN_POINTS = 4
FLOOD_HOUSE = 3

# The clocks stand in one panel in the top left corner, each under a caption
# saying what it counts; clock_panel.cpp lays them out as they run.
CLOCK_CAPTIONS = {"limit": "Time to get out", "house": "Until they come", "game": "Left of the night"}
CAPTION_COLOR = [0.72, 0.72, 0.72, 1.0]


def _rect(obj, anchor_min, anchor_max, pivot, at, size):
    obj.rect(anchor_min, anchor_max, pivot, at, size)


def _top_left(obj, below, height, font_size, color=None):
    text = obj.component("Text")
    text.update(fontSize=font_size, alignment="MiddleLeft")
    if color:
        text["color"] = color
    _rect(obj, (0, 1), (0, 1), (0, 1), (32, -below), (424, height))


def _clocks(scene):
    """Laid out as an untimed house starts; the panel lays them out anew as
    they run."""
    canvas = scene.find("/Canvas")
    hud = scene.find("/Canvas/Hud") or canvas
    panel = hud.child("Clocks", layer=UI)
    panel.add("Image", color=[0.0, 0.0, 0.0, 0.45], raycastTarget=False)
    _rect(panel, (0, 1), (0, 1), (0, 1), (24, -12), (440, 140))
    captions = {}
    for key, caption, below in (("limit", CLOCK_CAPTIONS["limit"], 20), ("house", CLOCK_CAPTIONS["house"], 20),
                                ("game", CLOCK_CAPTIONS["game"], 94)):
        captions[key] = label(hud, key.capitalize() + "Caption", caption)
        _top_left(captions[key], below, 24, 20, CAPTION_COLOR)
    captions["limit"].active = False
    # Under the rest of the HUD, the panel first.
    for obj in reversed([panel] + list(captions.values())):
        hud.children.remove(obj)
        hud.children.insert(0, obj)
    # The house's time limit stands in the panel too, drawn over it.
    limit = canvas.find("Timer")
    canvas.children.remove(limit)
    canvas.children.insert(canvas.children.index(hud) + 1, limit)
    _rect(limit, (0, 1), (0, 1), (0, 1), (32, -44), (424, 34))
    limit.find("Timer_txt").component("Text").update(fontSize=26, alignment="MiddleLeft")
    paths = {}
    for name, below, height, size in (("HouseTime", 44, 46, 38), ("HouseDays", 90, 28, 22),
                                      ("GameTime", 118, 34, 26), ("GameDays", 152, 28, 22)):
        # A days line shows only while a day or more remains.
        clock = label(hud, name, active="Days" not in name)
        _top_left(clock, below, height, size)
        paths[name] = clock.path
    return panel, captions, paths


def _countdowns(scene, clocks):
    panel, captions, paths = clocks
    house = scene.root("HouseTimers")
    house.add("HouseTimers", timerText=paths["HouseTime"], DaysText=paths["HouseDays"], house=[])
    game = scene.root("GameTimer")
    game.add("Timer", timerText=paths["GameTime"], DaysText=paths["GameDays"])
    panel.add("ClockPanel", houseClock=house.path, gameClock=game.path,
              **{key + "Caption": captions[key].path for key in captions})
    return house


def _choices(scene, timers):
    panel = scene.find("/Canvas/BeforeLevelFailed")
    if panel is None:
        raise SystemExit("threats: controller.py made no /Canvas/BeforeLevelFailed")

    def on_timers(operation):
        return {"target": timers.path, "component": "HouseTimers", "operation": operation}

    label(panel, "Title", "They found you.\nTake more time, or give up?")
    button(panel, "ExtraTime", "More time", on_timers("RewardExtraTime"))
    button(panel, "GiveUp", "Give up", on_timers("DontRewardExtraTime"))


def _templates(scene):
    """Kept hidden in the scene; the spawner's copies are what the player
    meets, running from the moment they are shown."""
    holder = scene.root("EnemyTemplates")
    bug = holder.child("EnemyBug", active=False)
    bug.add("EnemyBug")
    bug.add("NavMeshAgent", **BUG_AGENT)
    creatures.bug_body(bug)
    bug.add("Animation", clips=creatures.bug_clips(), clip="Run")

    evil = holder.child("EnemyEvil", active=False)
    evil.add("EnemyEvil")
    evil.add("NavMeshAgent", **EVIL_AGENT)
    creatures.evil_body(evil)
    evil.add("Animation", clips=creatures.evil_clips(), clip="Run")
    return bug, evil


def _flood(scene):
    """Knee-deep dark water over the third house's floor, shown instead of enemies."""
    level = scene.find(houses.level_path(FLOOD_HOUSE))
    water = level.child("water", active=False, position=[0, 0.3, 0])
    water.add("MeshRenderer", shape="Box",
              size=[2 * houses.HALF_X - houses.WALL, 0.6, 2 * houses.HALF_Z - houses.WALL],
              material={"color": [0.08, 0.16, 0.18, 0.75], "emissive": [0.0, 0.02, 0.03, 1.0]})
    return water


def _blood(scene):
    canvas = scene.find("/Canvas")
    blood = canvas.child("BloodSplatter", layer=UI, active=False)
    _rect(blood, (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
    blood.add("Image", color=[0.45, 0.0, 0.0, 0.45], raycastTarget=False)
    return blood


def _spawners(scene, bug, evil, water, blood):
    """One per house, on its spawn points: only the house being played is
    active, so only its spawner answers the expiry."""
    hud = scene.find("/Canvas/Hud").path
    for house in range(1, 8):
        points = scene.find(houses.level_path(house) + "/EnemySpawnPoints")
        if points is None or len(points.children) < MIN_SPAWN_POINTS:
            raise SystemExit("threats: house %d needs %d enemy spawn points" % (house, MIN_SPAWN_POINTS))
        fields = points.add("SpawnDeath", EnemyPositions=[p.path for p in points.children], hurtSounds=HURT_SOUNDS,
                            bugPrefab=bug.path, evilPrefab=evil.path, bloodSpaltter=blood.path,
                            withdrawnControls=[hud])
        if house == FLOOD_HOUSE:
            fields["water"] = water.path


def _hurt_voices(scene):
    """The hurt sounds play on the player's own audio source."""
    controller = scene.find("/GameController").component("GameController")
    for player in controller["Players"]:
        obj = scene.find(player["PlayerObject"])
        if obj.component("AudioSource") is None:
            obj.add("AudioSource", playOnAwake=False)


def build(scene):
    clocks = _clocks(scene)
    timers = _countdowns(scene, clocks)
    _choices(scene, timers)
    bug, evil = _templates(scene)
    _spawners(scene, bug, evil, _flood(scene), _blood(scene))
    _hurt_voices(scene)
