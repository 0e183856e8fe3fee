"""What the player hears of the houses besides the story: a pass over the
finished scene (after the furniture, the story and the visuals).

- Each player's steps: boards indoors, earth on the yards and in the
  cemetery, whose ground is tagged "Earth".
- A creak on every door, drawer, lid and cabinet door as it moves.
- The heart beating as the house's countdown runs out.
- The mix: wind, room tone, steps, creaks and the heartbeat play in the
  "ambience" group, which falls away while a story sound plays, so the story
  stays clear.
"""

EARTH = "Earth"
AMBIENCE = "ambience"

WOOD_STEPS = ["footsteps_wood_%d" % i for i in range(1, 5)]
EARTH_STEPS = ["footsteps_earth_%d" % i for i in range(1, 5)]
DOOR_CREAKS = ["door_creak_%d" % i for i in range(1, 4)]
DRAWER_CREAKS = ["drawer_creak_%d" % i for i in range(1, 4)]
STEPS = {"StrideLength": 0.75, "Volume": 0.3, "VolumeVariation": 0.2}

# The moving furniture by its controller: (creaks, volume).
MOVERS = {
    "DoorController": (DOOR_CREAKS, 0.45),
    "OpenCloseController": (DOOR_CREAKS, 0.3),  # a cabinet's small door
    "OpenableController": (DRAWER_CREAKS, 0.4),
}

# The looping sounds of the houses that stay under the story.
AMBIENT_CLIPS = ("wind", "room_tone")
# The sounds that carry the story; the ambience makes way for them.
STORY_CLIPS = ["door_slam", "scream", "hurt_grunt_1", "hurt_grunt_2", "breathing", "wolf_howl", "enemy_growl",
               "radio", "car_brake", "countdown_beep", "level_complete", "level_failed", "fire_crackle"]
DUCKING = {"Group": AMBIENCE, "DuckedVolume": 0.35, "Attack": 0.15, "Release": 1.0}
# Beats no further apart than the clip is long, so its caption does not flicker.
HEARTBEAT = {"Clip": "heartbeat", "StartSeconds": 60.0, "SlowInterval": 0.85, "FastInterval": 0.4,
             "QuietVolume": 0.2, "LoudVolume": 0.7}


def _houses(scene):
    """Level roots: those standing on a "Floor"."""
    return [root for root in scene.roots if root.find("Floor") is not None]


def _tag_earth(scene):
    """The yards, and the whole of a level without a roof (the cemetery)."""
    for root in _houses(scene):
        yard = root.find("Yard")
        if yard is not None and yard.tag is None:
            yard.tag = EARTH
        if root.find("Ceiling") is None and root.tag is None:
            root.tag = EARTH


def _source(obj):
    """The object's audio source; a silent one in the ambience group when it has none."""
    source = obj.component("AudioSource")
    if source is None:
        source = obj.add("AudioSource", clip="", playOnAwake=False, group=AMBIENCE)
    return source


def _add_steps(scene):
    for obj in scene.objects():
        if obj.component("FirstPersonController") is None or obj.component("Footsteps") is not None:
            continue
        steps = obj.child("Steps")
        steps.add("AudioSource", clip="", playOnAwake=False, group=AMBIENCE)
        obj.add("Footsteps", Source=steps.path, Clips=WOOD_STEPS,
                Surfaces=[{"Tag": EARTH, "Clips": EARTH_STEPS}], **STEPS)


def _add_creaks(scene):
    for obj in scene.objects():
        mover = next((t for t in MOVERS if obj.component(t) is not None), None)
        if mover is None or obj.component("Creak") is not None:
            continue
        clips, volume = MOVERS[mover]
        _source(obj)
        obj.add("Creak", Clips=clips, Volume=volume)


def _mix(scene):
    for obj in scene.objects():
        source = obj.component("AudioSource")
        if source is not None and source.get("clip") in AMBIENT_CLIPS and not source.get("group"):
            source["group"] = AMBIENCE


def _add_heart(scene):
    countdown = next((o for o in scene.objects() if o.component("HouseTimers") is not None), None)
    if countdown is None or scene.find("/Soundscape") is not None:
        return
    mixer = scene.root("Soundscape")
    mixer.add("Ducking", Clips=STORY_CLIPS, **DUCKING)
    heart = mixer.child("Heartbeat")
    heart.add("AudioSource", clip="", playOnAwake=False, priority=64, group=AMBIENCE)
    heart.add("Heartbeat", Countdown=countdown.path, **HEARTBEAT)


def build(scene):
    _tag_earth(scene)
    _add_steps(scene)
    _add_creaks(scene)
    _mix(scene)
    _add_heart(scene)
