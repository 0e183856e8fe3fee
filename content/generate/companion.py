"""The companion of each house: the dog that leads the player in houses 1 to
5 and the ghost girl of house 6, each walking by itself over the navigation
mesh to its level's companion points (houses.py), with its walk and idle;
the level-4 cage's volume that the meat is dropped into; and the hint to
follow the companion.

Runs after story.py, whose placeholder dog in the level-4 back room (the
rules need it there, its body named "polySurface1") becomes the real
companion of that house. Objects are looked up by path and only added to.
"""

import creatures
import houses
from furnishing import level_root, room_of, trigger_volume

FOLLOW_HINT = "/Canvas/FollowText"
GIRL_HOUSE = 6
HOUSE4_DOG = "/Level4/BackRoom/Dog"
# Where the companions of the other houses wait as the level starts: in the
# front yard beside the player, a few steps from the door they lead them through.
YARD_START = [-0.8, 0.0, -houses.HALF_Z - 2.2]


# The dog -------------------------------------------------------------------------------

def _dog_body(dog):
    """The torso is the body the cage detector knows, its collider the
    torso's own size."""
    torso = dog.find("polySurface1") or dog.child("polySurface1")
    collider = torso.component("BoxCollider") or torso.add("BoxCollider")
    collider.clear()
    collider["size"] = creatures.DOG_TORSO
    creatures.dog_body(dog, torso)


def make_dog(dog):
    if dog.component("Rigidbody") is None:
        # Still and weightless: the agent carries it, the cage's volumes feel it.
        dog.add("Rigidbody", isKinematic=True, useGravity=False)
    _dog_body(dog)
    dog.add("NavMeshAgent", speed=creatures.DOG_WALK_SPEED, acceleration=8.0, angularSpeed=360.0, radius=0.25,
            height=0.75)
    dog.add("Animation", clips=creatures.dog_clips())  # the companion picks the clip from the first frame
    _wakes(dog)


# The ghost girl --------------------------------------------------------------------------

def make_girl(girl):
    creatures.girl_body(girl)
    girl.add("NavMeshAgent", speed=1.6, acceleration=6.0, angularSpeed=240.0, radius=0.3, height=1.6)
    girl.add("Animator", **creatures.girl_animator())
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
