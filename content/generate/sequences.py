"""What the scripted sequences of the interaction controller need besides
the story objects: the sound zones in the halls and the blood the door trap
shows before the player's eyes.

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


def trap_blood(scene):
    """Blood running down before each character's eyes, wherever the trap
    fired: the effect rides on the camera and plays once when shown."""
    for i in range(PLAYERS):
        player = scene.find("/Player%d" % (i + 1))
        blood = player.find("Camera").child("TrapBlood", position=[0.0, 0.35, 0.7], active=False)
        blood.add("ParticleSystem", loop=False, duration=3.0, rate=60.0, lifetime=1.2, speed=0.8,
                  spread=50.0, size=0.04, gravity=4.0, color=[0.5, 0.0, 0.0, 1.0], maxParticles=120)
        player.component("Interact")["BloodParticless"] = blood.path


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
