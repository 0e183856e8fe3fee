"""What the scripted sequences of the interaction controller need besides
the story objects: the sound zones in the halls and the blood the door trap
shows in its hall.

The trap volumes ("DoorCloseTrigger") are furnishing.py's, the trap sounds
story.py's house_sounds; this module checks that both are there. Runs after
story.py and before story.wire_interact, whose defaults leave the fields set
here alone.
"""

import houses
from controller import PLAYERS
from furnishing import room_of, trigger_volume

TRAP_HOUSES = range(1, 7)
TRAP_SOUNDS = ["DoorCloseSound", "AfterDoorCloseSound", "WalkingSound"]

# (house, tag, where along the hall): a slab across the hall that the player
# walks through on the way to the back. "SoundChange" brings back the
# heartbeat after the slam, "SoundChange2" steps that are not the player's.
SOUND_ZONES = [(2, "SoundChange", 1.0), (5, "SoundChange2", 1.0)]
ZONE_SIZE = (2 * houses.HALL - 0.2, 2.0, 0.6)


def sound_zones(scene):
    for house, tag, z in SOUND_ZONES:
        hall = room_of(scene, house, "Hall")
        trigger_volume(hall, tag + "Zone", (0.0, ZONE_SIZE[1] / 2, z), ZONE_SIZE, tag=tag)


def _world_position(obj):
    x = y = z = 0.0
    at = obj
    while at is not None:
        if at.rotation and any(at.rotation):
            raise SystemExit("sequences: %s is turned; place the trap's blood by hand" % at.path)
        px, py, pz = at.position or (0.0, 0.0, 0.0)
        x, y, z = x + px, y + py, z + pz
        at = at.parent
    return x, y, z


def trap_blood(scene):
    """Blood running down over the trap in each trap house's hall, shown for
    every character when the trap's delay is over. It stays in the trap's
    room, where the player may no longer be by then."""
    holder = scene.root("TrapBlood", active=False)
    for house in TRAP_HOUSES:
        x, y, z = _world_position(scene.find("/Level%d/Hall/DoorCloseTrigger" % house))
        blood = holder.child("House%d" % house, position=[x, y + 1.2, z])
        blood.add("ParticleSystem", loop=False, duration=3.0, rate=60.0, lifetime=1.2, speed=0.8,
                  spread=50.0, size=0.06, gravity=4.0, color=[0.5, 0.0, 0.0, 1.0], maxParticles=120)
    for i in range(PLAYERS):
        scene.find("/Player%d" % (i + 1)).component("Interact")["BloodParticless"] = holder.path


def _check(scene):
    for house in TRAP_HOUSES:
        if scene.find("/Level%d/Hall/DoorCloseTrigger" % house) is None:
            raise SystemExit("sequences: house %d has no DoorCloseTrigger in its hall" % house)
    for name in TRAP_SOUNDS:
        if scene.find("/HouseSounds/" + name) is None:
            raise SystemExit("sequences: the trap sound %s is not in /HouseSounds" % name)


def build(scene):
    sound_zones(scene)
    trap_blood(scene)
    _check(scene)
