"""The companion of each house: the dog that leads the player in houses 1 to
5 and the ghost girl of house 6, each walking by itself over the navigation
mesh to its level's companion points (houses.py), with its walk and idle;
the level-4 cage's volume that the meat is dropped into; and the hint to
follow the companion.

Runs after story.py, whose placeholder dog in the level-4 back room (the
rules need it there, its body named "polySurface1") becomes the real
companion of that house. Objects are looked up by path and only added to.
"""

import houses
from furnishing import level_root, room_of, trigger_volume

FOLLOW_HINT = "/Canvas/FollowText"
GIRL_HOUSE = 6
HOUSE4_DOG = "/Level4/BackRoom/Dog"
# Where the companions of the other houses wait as the level starts: in the
# front yard, a few steps from the door they lead the player to.
YARD_START = [-1.5, 0.0, -houses.HALF_Z - 6.0]

FUR = {"color": [0.3, 0.23, 0.17, 1.0]}
DARK_FUR = {"color": [0.18, 0.14, 0.11, 1.0]}
EYES = {"color": [1.0, 0.75, 0.3, 1.0], "emissive": [0.9, 0.55, 0.1, 1.0]}
GHOST = {"color": [0.78, 0.84, 0.95, 0.6], "emissive": [0.16, 0.2, 0.3, 1.0]}
HAIR = {"color": [0.08, 0.08, 0.1, 0.8]}

HIP = 0.36       # legs hang from here
LEG = 0.38
LEG_SWING = 28.0  # degrees forward and back in the walk


def shape(parent, name, kind, size, material, position=(0, 0, 0), rotation=None):
    obj = parent.child(name, position=list(position), rotation=rotation)
    obj.add("MeshRenderer", shape=kind, size=list(size), material=material)
    return obj


def pivot(parent, name, position, rotation=None):
    """An empty joint that a clip or a state turns; its parts hang below it."""
    return parent.child(name, position=list(position), rotation=rotation)


# The dog -------------------------------------------------------------------------------

LEGS = [("LegFrontLeft", -0.1, 0.26, 1), ("LegFrontRight", 0.1, 0.26, -1),
        ("LegBackLeft", -0.1, -0.26, -1), ("LegBackRight", 0.1, -0.26, 1)]
TAIL_REST = [-40, 0, 0]


def _dog_body(dog):
    """The torso is the body the cage detector knows, its collider the
    torso's own size; everything else hangs off the dog's feet."""
    torso = dog.find("polySurface1") or dog.child("polySurface1")
    torso.position = [0, 0.47, 0]
    torso.rotation = [90, 0, 0]  # the capsule's length along the dog
    size = [0.3, 0.78, 0.3]
    collider = torso.component("BoxCollider") or torso.add("BoxCollider")
    collider.clear()
    collider["size"] = size
    torso.add("MeshRenderer", shape="Capsule", size=size, material=FUR)
    shape(dog, "Neck", "Capsule", [0.14, 0.3, 0.14], FUR, (0, 0.58, 0.32), rotation=[40, 0, 0])
    head = pivot(dog, "Head", (0, 0.7, 0.42))
    shape(head, "Skull", "Box", [0.22, 0.19, 0.24], FUR)
    shape(head, "Snout", "Box", [0.12, 0.1, 0.16], DARK_FUR, (0, -0.04, 0.18))
    shape(head, "Nose", "Sphere", [0.05, 0.05, 0.05], DARK_FUR, (0, -0.01, 0.27))
    for side, x in (("Left", -1), ("Right", 1)):
        shape(head, "Ear" + side, "Box", [0.05, 0.13, 0.08], DARK_FUR, (0.08 * x, 0.13, -0.04),
              rotation=[0, 0, -12 * x])
        shape(head, "Eye" + side, "Sphere", [0.035, 0.035, 0.035], EYES, (0.06 * x, 0.03, 0.12))
    for name, x, z, _ in LEGS:
        leg = pivot(dog, name, (x, HIP, z))
        shape(leg, "Paw", "Capsule", [0.09, LEG, 0.09], DARK_FUR, (0, -LEG / 2 + 0.02, 0))
    tail = pivot(dog, "Tail", (0, 0.55, -0.38), rotation=TAIL_REST)
    shape(tail, "Brush", "Capsule", [0.07, 0.32, 0.07], FUR, (0, 0.14, 0))


def _dog_clips():
    """The legs swing in pairs and the tail hangs while it walks; standing,
    it straightens up, raises its head and lifts its tail."""
    walk = [{"part": name, "rotation": [LEG_SWING * sign, 0, 0]} for name, _, _, sign in LEGS]
    walk += [{"part": "Tail", "rotation": [-70, 10, 0]}, {"part": "Head", "rotation": [8, 0, 0]}]
    idle = [{"part": name, "rotation": [0, 0, 0]} for name, _, _, _ in LEGS]
    idle += [{"part": "Tail", "rotation": [-25, 15, 0]}, {"part": "Head", "rotation": [-6, 0, 0]}]
    return [{"name": "Walk", "duration": 0.22, "loop": True, "poses": walk},
            {"name": "Simple Idle", "duration": 0.8, "easing": "EaseInOut", "poses": idle}]


def make_dog(dog):
    if dog.component("Rigidbody") is None:
        # Still and weightless: the agent carries it, the cage's volumes feel it.
        dog.add("Rigidbody", isKinematic=True, useGravity=False)
    _dog_body(dog)
    dog.add("NavMeshAgent", speed=2.4, acceleration=8.0, angularSpeed=360.0, radius=0.25, height=0.75)
    dog.add("Animation", clips=_dog_clips())  # the companion picks the clip from the first frame
    _wakes(dog)


# The ghost girl --------------------------------------------------------------------------

def _girl_body(girl):
    shape(girl, "Dress", "Capsule", [0.42, 1.0, 0.34], GHOST, (0, 0.55, 0))
    shape(girl, "Chest", "Capsule", [0.3, 0.42, 0.22], GHOST, (0, 1.05, 0))
    head = pivot(girl, "Head", (0, 1.38, 0))
    shape(head, "Face", "Sphere", [0.22, 0.25, 0.22], GHOST)
    shape(head, "Hair", "Box", [0.25, 0.42, 0.12], HAIR, (0, -0.06, -0.08))
    for side, x in (("Left", -1), ("Right", 1)):
        arm = pivot(girl, "Arm" + side, (0.2 * x, 1.2, 0))
        shape(arm, "Hand", "Capsule", [0.08, 0.5, 0.08], GHOST, (0, -0.24, 0))


def _girl_animator():
    """She stands with her arms hanging and drifts with them swaying; the
    booleans "Walk" and "Idle" choose."""
    def arms(left, right, head):
        return [{"part": "ArmLeft", "rotation": [left, 0, 0]}, {"part": "ArmRight", "rotation": [right, 0, 0]},
                {"part": "Head", "rotation": [head, 0, 0]}]
    states = [{"name": "Idle", "duration": 0.6, "easing": "EaseInOut", "poses": arms(0, 0, 12)},
              {"name": "WalkA", "duration": 0.5, "easing": "EaseInOut", "poses": arms(22, -22, 4)},
              {"name": "WalkB", "duration": 0.5, "easing": "EaseInOut", "poses": arms(-22, 22, 4)}]
    transitions = [{"to": "Idle", "condition": "Idle"},
                   {"from": "Idle", "to": "WalkA", "condition": "Walk"},
                   {"from": "WalkA", "to": "WalkB"}, {"from": "WalkB", "to": "WalkA"}]
    return {"states": states, "transitions": transitions, "defaultState": "Idle"}


def make_girl(girl):
    _girl_body(girl)
    girl.add("NavMeshAgent", speed=1.6, acceleration=6.0, angularSpeed=240.0, radius=0.3, height=1.6)
    girl.add("Animator", **_girl_animator())
    _wakes(girl)


def _wakes(companion):
    """Heads for point 0 as its house is shown; the hint follows 3 s later."""
    companion.add("CompanionMovement")
    companion.add("FollowDogText", FollowText=FOLLOW_HINT)


# The cage ---------------------------------------------------------------------------------

def _cage_volume(scene):
    """Inside the cage, lower than the point a held thing is dropped from,
    so the meat falls into it."""
    cage = room_of(scene, 4, "BackRoom").find("Cage")
    if cage is None:
        raise SystemExit("companion: story.py made no cage in the level-4 back room")
    volume = trigger_volume(cage, "MeatTrigger", (0.0, 0.4, 0.0), (1.5, 0.8, 1.5))
    volume.add("ObjectTrigger", dog4=HOUSE4_DOG)
    # The roof is high over a dog's head: it must not close the floor under
    # it to the mesh, or the dog could never walk in. A disabled mark keeps
    # navigation.py from marking it a blocker.
    cage.find("Roof").add("NavMeshSource", enabled=False, mode="Blocking")


def build(scene):
    for house in range(1, GIRL_HOUSE):
        dog = scene.find(HOUSE4_DOG) if house == 4 else level_root(scene, house).child("Dog", position=YARD_START)
        if dog is None:
            raise SystemExit("companion: story.py made no %s" % HOUSE4_DOG)
        make_dog(dog)
    make_girl(level_root(scene, GIRL_HOUSE).child("GirlGhost", position=YARD_START))
    _cage_volume(scene)
    if scene.find(FOLLOW_HINT) is None:
        raise SystemExit("companion: the controller made no %s" % FOLLOW_HINT)
