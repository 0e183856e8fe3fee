"""The creatures' bodies and the clips that move them: the dog, the ghost
girl, the bug and the evil one, each built from the renderer's shapes on
joints (empty objects a clip turns) and facing +z.

Gaits are sampled from smooth cycles into clip keys, so a walk goes round
instead of swinging there and back; a gait's `groundSpeed` lets its pace
follow the creature's speed over the ground.
"""

import math

# The shapes a gait is sampled at in each round.
GAIT_SAMPLES = 8


# Building ---------------------------------------------------------------------------------

def shape(parent, name, kind, size, material, position=(0, 0, 0), rotation=None):
    obj = parent.child(name, position=list(position), rotation=rotation)
    obj.add("MeshRenderer", shape=kind, size=list(size), material=material)
    return obj


def joint(parent, name, position, rotation=None):
    """An empty joint that a clip or a state turns; its parts hang below it."""
    return parent.child(name, position=list(position), rotation=rotation)


def bone(parent, name, start, end, thickness, material):
    """A capsule from `start` to `end` in its parent's space."""
    d = [b - a for a, b in zip(start, end)]
    length = math.sqrt(sum(c * c for c in d))
    pitch = math.degrees(math.acos(max(-1.0, min(1.0, d[1] / length))))
    yaw = math.degrees(math.atan2(d[0], d[2]))
    middle = [round((a + b) / 2, 4) for a, b in zip(start, end)]
    return shape(parent, name, "Capsule", [thickness, round(length + thickness / 2, 4), thickness], material,
                 middle, rotation=[round(pitch, 2), round(yaw, 2), 0])


def glow(color):
    return {"color": color + [1.0], "emissive": color + [1.0]}


# Clips ------------------------------------------------------------------------------------

def turn(part, x=0.0, y=0.0, z=0.0):
    return {"part": part, "rotation": [round(x, 1), round(y, 1), round(z, 1)]}


def move(part, position):
    return {"part": part, "position": [round(c, 3) for c in position]}


def wave(phase, rounds=1.0, shift=0.0):
    """A sine over the clip's round: `rounds` times in it, `shift` of a round late."""
    return math.sin(2 * math.pi * (phase * rounds - shift))


def cycle(name, duration, poses_at, samples=GAIT_SAMPLES, ground_speed=0.0):
    """A looping clip through `poses_at(phase)` sampled over its round; the
    first sample is met a sample's time in, from wherever the parts stood."""
    keys = [{"time": round(duration * i / samples, 4), "poses": poses_at(i / samples)}
            for i in range(1, samples + 1)]
    clip = {"name": name, "duration": duration, "loop": True, "keys": keys}
    if ground_speed:
        clip["groundSpeed"] = ground_speed
    return clip


def lift(phase, shift):
    """How high a foot is lifted: it rises as it swings forward, half the round."""
    return max(0.0, math.cos(2 * math.pi * (phase - shift)))


# The dog ----------------------------------------------------------------------------------

FUR = {"color": [0.3, 0.23, 0.17, 1.0]}
DARK_FUR = {"color": [0.18, 0.14, 0.11, 1.0]}
PALE_FUR = {"color": [0.45, 0.37, 0.28, 1.0]}
DOG_EYES = {"color": [1.0, 0.75, 0.3, 1.0], "emissive": [0.9, 0.55, 0.1, 1.0]}

DOG_TORSO = [0.3, 0.78, 0.3]
DOG_HIP = 0.44
THIGH, SHIN = 0.2, 0.2
# (joint, x, z, diagonal pair, hind)
DOG_LEGS = [("LegFrontLeft", -0.1, 0.27, 0, False), ("LegFrontRight", 0.1, 0.27, 1, False),
            ("LegBackLeft", -0.1, -0.27, 1, True), ("LegBackRight", 0.1, -0.27, 0, True)]
# The hind legs stand with the thigh forward and the hock back.
HIND_HIP, HIND_KNEE = -14.0, 26.0
DOG_TAIL = -40.0
DOG_WALK_SPEED = 2.4   # the agent's speed; the walk's pace is set for it
DOG_STEP = 0.44        # seconds a round of the trot takes at that speed
DOG_STRIDE, DOG_KNEE_LIFT = 26.0, 45.0


def dog_body(dog, torso):
    """`torso` is the body; everything else hangs off the dog's feet."""
    torso.position = [0, 0.47, 0]
    torso.rotation = [90, 0, 0]  # the capsule's length along the dog
    torso.add("MeshRenderer", shape="Capsule", size=DOG_TORSO, material=FUR)
    shape(dog, "Chest", "Sphere", [0.32, 0.34, 0.36], FUR, (0, 0.48, 0.2))
    shape(dog, "Neck", "Capsule", [0.15, 0.3, 0.15], FUR, (0, 0.6, 0.33), rotation=[40, 0, 0])
    head = joint(dog, "Head", (0, 0.72, 0.44))
    shape(head, "Skull", "Sphere", [0.22, 0.2, 0.25], FUR)
    shape(head, "Snout", "Box", [0.11, 0.1, 0.17], PALE_FUR, (0, -0.04, 0.16))
    shape(head, "Nose", "Sphere", [0.055, 0.05, 0.05], DARK_FUR, (0, -0.01, 0.25))
    for side, x in (("Left", -1), ("Right", 1)):
        shape(head, "Ear" + side, "Box", [0.05, 0.13, 0.08], DARK_FUR, (0.075 * x, 0.13, -0.04),
              rotation=[-10, 0, -14 * x])
        shape(head, "Eye" + side, "Sphere", [0.035, 0.035, 0.035], DOG_EYES, (0.055 * x, 0.04, 0.1))
    for name, x, z, _, hind in DOG_LEGS:
        leg = joint(dog, name, (x, DOG_HIP, z), rotation=[HIND_HIP, 0, 0] if hind else None)
        shape(leg, "Thigh", "Capsule", [0.13 if hind else 0.11, THIGH + 0.06, 0.12], FUR, (0, -THIGH / 2, 0))
        knee = joint(leg, "Knee", (0, -THIGH, 0), rotation=[HIND_KNEE, 0, 0] if hind else None)
        shape(knee, "Shin", "Capsule", [0.075, SHIN + 0.04, 0.075], DARK_FUR, (0, -SHIN / 2, 0))
        shape(knee, "Paw", "Sphere", [0.09, 0.06, 0.13], DARK_FUR, (0, -SHIN - 0.01, 0.03))
    tail = joint(dog, "Tail", (0, 0.55, -0.38), rotation=[DOG_TAIL, 0, 0])
    shape(tail, "Brush", "Capsule", [0.07, 0.32, 0.07], FUR, (0, 0.14, 0))


def _dog_legs(phase, stride, knee_lift):
    """The diagonal pairs swing opposite; a leg's knee folds as it swings forward."""
    poses = []
    for name, _, _, pair, hind in DOG_LEGS:
        shift = 0.5 * pair
        hip, knee = (HIND_HIP, HIND_KNEE) if hind else (0.0, 0.0)
        poses.append(turn(name, hip - stride * wave(phase, shift=shift)))
        poses.append(turn(name + "/Knee", knee + knee_lift * lift(phase, shift)))
    return poses


def _dog_walk(phase):
    return _dog_legs(phase, DOG_STRIDE, DOG_KNEE_LIFT) + [
        turn("Head", 5 * wave(phase, 2)),                      # nods with each step
        turn("Tail", DOG_TAIL + 6 * wave(phase, 2), 28 * wave(phase)),
    ]


def _dog_idle(phase):
    """Breathing, a slow wag, and a look to each side."""
    return _dog_legs(phase, 0.0, 0.0) + [
        move("Chest", (0, 0.48 + 0.008 * wave(phase, 4), 0.2)),
        turn("Head", -6 + 4 * wave(phase, 2, 0.25), 30 * wave(phase)),
        turn("Tail", -28, 14 * wave(phase, 4)),
    ]


def dog_clips():
    """"Walk" while it moves, "Simple Idle" while it stands."""
    return [cycle("Walk", DOG_STEP, _dog_walk, ground_speed=DOG_WALK_SPEED),
            cycle("Simple Idle", 4.0, _dog_idle, samples=16)]


# The ghost girl ---------------------------------------------------------------------------

GHOST = {"color": [0.78, 0.84, 0.95, 0.55], "emissive": [0.16, 0.2, 0.3, 1.0]}
GHOST_FACE = {"color": [0.88, 0.9, 0.97, 0.65], "emissive": [0.22, 0.25, 0.32, 1.0]}
HAIR = {"color": [0.06, 0.06, 0.08, 0.85]}
GHOST_EYES = {"color": [0.02, 0.02, 0.03, 0.9]}
FLOAT = 0.1  # she drifts this far over the floor


def girl_body(girl):
    """A small pale figure in a long dress with long black hair, held over the
    floor by her "Figure" joint."""
    figure = joint(girl, "Figure", (0, FLOAT, 0))
    shape(figure, "Skirt", "Cylinder", [0.5, 0.62, 0.42], GHOST, (0, 0.31, 0))
    shape(figure, "Dress", "Capsule", [0.36, 0.9, 0.28], GHOST, (0, 0.64, 0))
    shape(figure, "Chest", "Capsule", [0.28, 0.42, 0.2], GHOST, (0, 1.02, 0))
    head = joint(figure, "Head", (0, 1.34, 0))
    shape(head, "Face", "Sphere", [0.2, 0.24, 0.2], GHOST_FACE, (0, 0.05, 0))
    shape(head, "Hair", "Box", [0.24, 0.5, 0.1], HAIR, (0, -0.06, -0.08))
    shape(head, "Crown", "Sphere", [0.23, 0.14, 0.22], HAIR, (0, 0.13, -0.01))
    for side, x in (("Left", -1), ("Right", 1)):
        shape(head, "Lock" + side, "Box", [0.04, 0.38, 0.06], HAIR, (0.1 * x, -0.05, 0.05))
        shape(head, "Eye" + side, "Sphere", [0.035, 0.045, 0.02], GHOST_EYES, (0.045 * x, 0.06, 0.095))
        arm = joint(figure, "Arm" + side, (0.17 * x, 1.18, 0))
        bone(arm, "Sleeve", (0, 0, 0), (0.02 * x, -0.26, 0), 0.08, GHOST)
        bone(arm, "Hand", (0.02 * x, -0.26, 0), (0.02 * x, -0.5, 0.03), 0.06, GHOST_FACE)


def _girl_pose(rise, left, right, head, sway):
    return [move("Figure", (0, FLOAT + rise, 0)), turn("Figure", 0, 0, sway),
            turn("Figure/ArmLeft", left, 0, -4), turn("Figure/ArmRight", right, 0, 4),
            turn("Figure/Head", head, 0, -2 * sway)]


def girl_animator():
    """She drifts up and down as she stands, and glides with her arms
    swaying as she walks; the booleans "Walk" and "Idle" choose."""
    def state(name, duration, pose):
        return {"name": name, "duration": duration, "easing": "EaseInOut", "poses": pose}
    states = [state("Idle", 1.4, _girl_pose(0.0, 0, 0, 14, 2)),
              state("IdleRise", 1.4, _girl_pose(0.06, -6, -6, 8, -2)),
              state("WalkA", 0.55, _girl_pose(0.07, -20, 16, 4, 3)),
              state("WalkB", 0.55, _girl_pose(0.02, 16, -20, 4, -3))]
    walking, standing = ("WalkA", "WalkB"), ("Idle", "IdleRise")
    transitions = [{"from": s, "to": "Idle", "condition": "Idle"} for s in walking]
    transitions += [{"from": s, "to": "WalkA", "condition": "Walk"} for s in standing]
    transitions += [{"from": a, "to": b} for a, b in (walking, walking[::-1], standing, standing[::-1])]
    return {"states": states, "transitions": transitions, "defaultState": "Idle"}


# The bug ----------------------------------------------------------------------------------

SHELL = {"color": [0.1, 0.07, 0.05, 1.0]}
SHELL_LIGHT = {"color": [0.2, 0.13, 0.08, 1.0]}
LEG_COLOR = {"color": [0.07, 0.05, 0.04, 1.0]}
RED_EYES = glow([1.0, 0.05, 0.0])

BUG_BODY = 0.3   # the body joint's height; the feet reach the floor below it
# How far round from ahead each pair of legs points, degrees.
BUG_SPREAD = [45, 78, 108, 140]
BUG_RUN_SPEED = 4.5
BUG_STEP = 0.22
BUG_SWING, BUG_LIFT = 22.0, 14.0


def _bug_legs():
    """(joint, side, spread, group): alternate legs step together."""
    return [("Leg%s%d" % (name, i + 1), side, spread, (i + (side > 0)) % 2)
            for name, side in (("Left", -1), ("Right", 1)) for i, spread in enumerate(BUG_SPREAD)]


def bug_body(bug):
    """A spider: a fat abdomen behind, eight legs bent high at the knee."""
    body = joint(bug, "Body", (0, BUG_BODY, 0))
    shape(body, "Abdomen", "Sphere", [0.52, 0.42, 0.62], SHELL, (0, 0.07, -0.34))
    shape(body, "Thorax", "Sphere", [0.34, 0.22, 0.36], SHELL_LIGHT, (0, 0, 0.04))
    shape(body, "Head", "Sphere", [0.2, 0.15, 0.18], SHELL, (0, 0.01, 0.25))
    for side, x in (("Left", -1), ("Right", 1)):
        shape(body, "Eye" + side, "Sphere", [0.07, 0.07, 0.07], RED_EYES, (0.05 * x, 0.05, 0.32))
    for name, side, spread, _ in _bug_legs():
        across, ahead = side * math.sin(math.radians(spread)), math.cos(math.radians(spread))
        leg = joint(body, name, (0.1 * side, 0, 0.04 + 0.06 * ahead))
        knee = (0.24 * across, 0.2, 0.24 * ahead)
        foot = (0.5 * across, -BUG_BODY, 0.5 * ahead)
        bone(leg, "Femur", (0, 0, 0), knee, 0.045, LEG_COLOR)
        bone(leg, "Tibia", knee, foot, 0.035, LEG_COLOR)


def _bug_run(phase):
    poses = [move("Body", (0, BUG_BODY + 0.02 * abs(wave(phase)), 0)), turn("Body", 0, 0, 3 * wave(phase))]
    for name, side, _, group in _bug_legs():
        shift = 0.5 * group
        poses.append(turn("Body/" + name, 0, BUG_SWING * wave(phase, shift=shift), side * BUG_LIFT * lift(phase, shift)))
    return poses


def _bug_idle(phase):
    """Crouched by its prey: the body pulses, the legs twitch out of step."""
    poses = [move("Body", (0, BUG_BODY - 0.01 + 0.01 * wave(phase, 2), 0))]
    for name, side, _, group in _bug_legs():
        poses.append(turn("Body/" + name, 0, 6 * wave(phase, 3, 0.3 * group), side * 4 * wave(phase, 2, 0.5 * group)))
    return poses


def bug_clips():
    return [cycle("Run", BUG_STEP, _bug_run, samples=6, ground_speed=BUG_RUN_SPEED),
            cycle("Idle", 1.2, _bug_idle, samples=6)]


# The evil one -----------------------------------------------------------------------------

SKIN = {"color": [0.34, 0.32, 0.3, 1.0]}
RAGS = {"color": [0.1, 0.09, 0.09, 1.0]}

EVIL_HIP = 1.05
EVIL_LEG = 0.5      # thigh and shin each
EVIL_ARM = 0.5      # upper arm and forearm each
EVIL_RUN_SPEED = 4.0
EVIL_STEP = 0.72


def evil_body(evil):
    """Too tall and too thin, with arms that reach below its knees."""
    hips = joint(evil, "Body", (0, EVIL_HIP, 0))
    shape(hips, "Pelvis", "Sphere", [0.3, 0.2, 0.18], RAGS)
    torso = joint(hips, "Torso", (0, 0.05, 0))
    shape(torso, "Chest", "Capsule", [0.3, 0.8, 0.17], RAGS, (0, 0.38, 0))
    head = joint(torso, "Head", (0, 0.82, 0.03))
    shape(head, "Neck", "Capsule", [0.07, 0.2, 0.07], SKIN, (0, 0.02, 0))
    shape(head, "Skull", "Sphere", [0.2, 0.32, 0.23], SKIN, (0, 0.2, 0))
    for side, x in (("Left", -1), ("Right", 1)):
        shape(head, "Eye" + side, "Sphere", [0.07, 0.07, 0.07], RED_EYES, (0.05 * x, 0.23, 0.09))
        arm = joint(torso, "Arm" + side, (0.18 * x, 0.72, 0))
        bone(arm, "UpperArm", (0, 0, 0), (0.03 * x, -EVIL_ARM, 0), 0.065, SKIN)
        elbow = joint(arm, "Elbow", (0.03 * x, -EVIL_ARM, 0))
        bone(elbow, "Forearm", (0, 0, 0), (0, -EVIL_ARM, 0.02), 0.055, SKIN)
        bone(elbow, "Hand", (0, -EVIL_ARM, 0.02), (0, -EVIL_ARM - 0.24, 0.05), 0.045, SKIN)
        leg = joint(hips, "Leg" + side, (0.1 * x, 0, 0))
        bone(leg, "Thigh", (0, 0, 0), (0, -EVIL_LEG, 0), 0.09, RAGS)
        knee = joint(leg, "Knee", (0, -EVIL_LEG, 0))
        bone(knee, "Shin", (0, 0, 0), (0, -EVIL_LEG + 0.03, 0), 0.07, SKIN)
        shape(knee, "Foot", "Box", [0.08, 0.04, 0.22], SKIN, (0, -EVIL_LEG + 0.01, 0.05))


def _evil_run(phase):
    """A lurch: bent forward, swaying, the left leg reaching further than the
    right, the arms flung out of step and the head jerking."""
    stride = {"Left": 38.0, "Right": 24.0}
    poses = [move("Body", (0, EVIL_HIP - 0.04 * abs(wave(phase)), 0)),
             turn("Body/Torso", 24 + 8 * wave(phase, 2, 0.1), 10 * wave(phase), 9 * wave(phase, 1, 0.2)),
             turn("Body/Torso/Head", -22 + 6 * wave(phase, 2), 0, 16 * wave(phase, 1, 0.35))]
    for side, shift in (("Left", 0.0), ("Right", 0.5)):
        leg, arm = "Body/Leg" + side, "Body/Torso/Arm" + side
        poses.append(turn(leg, -stride[side] * wave(phase, shift=shift)))
        poses.append(turn(leg + "/Knee", 10 + 65 * lift(phase, shift)))
        poses.append(turn(arm, -30 + 40 * wave(phase, shift=shift + 0.6), 0, (-12 if side == "Left" else 12)))
        poses.append(turn(arm + "/Elbow", -25 - 20 * lift(phase, shift + 0.3)))
    return poses


def _evil_idle(phase):
    """Stooped over its prey, swaying, its head jerking, its long arms
    hanging forward."""
    poses = [move("Body", (0, EVIL_HIP - 0.03, 0)),
             turn("Body/Torso", 14 + 4 * wave(phase), 6 * wave(phase, 1, 0.25), 5 * wave(phase)),
             turn("Body/Torso/Head", -12 + 4 * wave(phase, 3), 0, 18 * wave(phase, 2, 0.1))]
    for side, shift in (("Left", 0.0), ("Right", 0.5)):
        leg, arm = "Body/Leg" + side, "Body/Torso/Arm" + side
        poses.append(turn(leg, -10))
        poses.append(turn(leg + "/Knee", 18))
        poses.append(turn(arm, -12 + 8 * wave(phase, 1, shift), 0, (-8 if side == "Left" else 8)))
        poses.append(turn(arm + "/Elbow", -20 - 15 * wave(phase, 2, shift)))
    return poses


def evil_clips():
    return [cycle("Run", EVIL_STEP, _evil_run, ground_speed=EVIL_RUN_SPEED),
            cycle("Idle", 2.4, _evil_idle, samples=12)]
