"""The seven houses of the gameplay scene: level roots, floors, walls and
rooms, ceilings, yards with their fences, the road, companion points, player
entrances, finish points and enemy spawn points.

The houses stand in a row along x, in the order they are played, each in its
fenced yard by the one road that runs along their fronts. A house is a hall
running from the front door (south, -z) to the back, with three rooms on
either side. Each room is an object at its centre whose local +x points to
the hall, so furniture is placed the same way on both sides; its doorway is
in the hall wall at local (+ROOM_HALF, 0). House 7 is the cemetery: a
fenced field with a shed, no house.
"""

import props

SPACING = 60.0      # between house centres
HALF_X = 6.2        # half the width of a house, to the walls' middles
HALF_Z = 7.5        # half its depth
HALL = 1.2          # half the width of the hall
ROOM_HALF = 2.5     # rooms are 5 x 5 m between the walls' middles
CEILING = 2.8
WALL = 0.3          # outer walls
INNER = 0.15        # inner walls
DOORWAY = 1.6       # front door
INNER_DOORWAY = 1.2
DOOR_HEIGHT = 2.2
WINDOW = 1.2
SILL, LINTEL = 0.9, 2.1

YARD = 10.0         # ground beyond the walls; drawn by visuals.py
FENCE_X, FENCE_Z = HALF_X + YARD - 0.5, HALF_Z + YARD - 0.5
FENCE_GAP = 2.0     # half the width of the way in through the fence
ROAD_Z, ROAD_HALF = -(HALF_Z + YARD + 3.0), 2.5

# Objectives per house, in the order of shared/houses.md.
OBJECTIVES = {1: 5, 2: 4, 3: 3, 4: 5, 5: 4, 6: 2, 7: 5}

# The rooms of each house, by place: (W)est or (E)ast of the hall, row 0 at
# the front to row 2 at the back.
ROOMS = {
    1: {"W0": "LivingRoom", "W1": "DiningRoom", "W2": "Storeroom",
        "E0": "Kitchen", "E1": "Bedroom", "E2": "Bathroom"},
    2: {"W0": "Kitchen", "W1": "Study", "W2": "Bedroom",
        "E0": "LivingRoom", "E1": "Bathroom", "E2": "Storeroom"},
    3: {"W0": "LivingRoom", "W1": "Study", "W2": "Kitchen",
        "E0": "DiningRoom", "E1": "Bedroom", "E2": "Bathroom"},
    4: {"W0": "Kitchen", "W1": "DiningRoom", "W2": "BackRoom",
        "E0": "LivingRoom", "E1": "Bedroom", "E2": "Garage"},
    5: {"W0": "LivingRoom", "W1": "DiningRoom", "W2": "BackBedroom",
        "E0": "Kitchen", "E1": "Chapel", "E2": "Bathroom"},
    6: {"W0": "LivingRoom", "W1": "Kitchen", "W2": "Bedroom",
        "E0": "DiningRoom", "E1": "Study", "E2": "Bathroom"},
}
# Rooms behind a door of their own; the rest stand open to the hall.
ROOM_DOORS = {1: ["Bathroom"], 2: ["Bedroom", "Bathroom"], 3: ["Bedroom"], 4: ["Garage"],
              5: ["Chapel"], 6: ["Bedroom", "Bathroom"]}
# Where the door with the lock leads out: the end of the hall, or the garage.
BACK_DOOR_ROOM = {4: "Garage"}
CEMETERY = 7
CEMETERY_HALF = (12.0, 12.0)


def origin(house):
    return [(house - 1) * SPACING, 0.0, 0.0]


def level_path(house):
    return "/Level%d" % house


def room_centre(place):
    side = -1 if place[0] == "W" else 1
    return [side * (HALL + ROOM_HALF), 0.0, (int(place[1]) - 1) * 2 * ROOM_HALF]


def room_place(house, room):
    return next(place for place, name in ROOMS[house].items() if name == room)


def room_to_level(house, room, local):
    """A point of a room, in its level's frame."""
    place = room_place(house, room)
    cx, _, cz = room_centre(place)
    x, y, z = local
    return [cx + x, y, cz + z] if place[0] == "W" else [cx - x, y, cz - z]


def back_door(house):
    """Hinge side middle of the locked door's doorway and the room it opens from ("" for the hall)."""
    room = BACK_DOOR_ROOM.get(house, "")
    x = room_centre(room_place(house, room))[0] if room else 0.0
    return [x, 0.0, HALF_Z], room


def _box(parent, name, position, size, tag=None):
    o = parent.child(name, position=[round(v, 3) for v in position], tag=tag)
    o.add("BoxCollider", size=[round(v, 3) for v in size])
    return o


def wall(parent, name, along, at, start, end, openings, thickness):
    """A wall along x or z at `at`, from start to end, with doorways and
    windows: openings are (middle, width, "door" or "window")."""
    pieces = []
    cursor = start
    for middle, width, kind in sorted(openings):
        pieces.append((cursor, middle - width / 2, 0.0, CEILING))
        top = DOOR_HEIGHT if kind == "door" else LINTEL
        pieces.append((middle - width / 2, middle + width / 2, top, CEILING))
        if kind == "window":
            pieces.append((middle - width / 2, middle + width / 2, 0.0, SILL))
        cursor = middle + width / 2
    pieces.append((cursor, end, 0.0, CEILING))
    holder = parent.child(name)
    for i, (a, b, low, high) in enumerate(p for p in pieces if p[1] - p[0] > 1e-3):
        mid, length, y = (a + b) / 2, b - a, (low + high) / 2
        position = [mid, y, at] if along == "x" else [at, y, mid]
        size = [length, high - low, thickness] if along == "x" else [thickness, high - low, length]
        _box(holder, "Wall%d" % i, position, size)
    for i, (middle, width, kind) in enumerate(sorted(openings)):
        at_opening = [middle, 0.0, at] if along == "x" else [at, 0.0, middle]
        if kind == "door":
            props.door_frame(holder, "DoorFrame%d" % i, at_opening, along, width, DOOR_HEIGHT, thickness)
        else:
            props.window(holder, "Window%d" % i, at_opening, along, width, SILL, LINTEL, thickness)
    return holder


def _outer_walls(level, house):
    rows = [room_centre("W%d" % r)[2] for r in range(3)]
    side_x = HALL + ROOM_HALF
    windows = lambda xs: [(x, WINDOW, "window") for x in xs]  # noqa: E731
    back_at, back_room = back_door(house)
    back = [(back_at[0], INNER_DOORWAY, "door")]
    north = [x for x in (-side_x, side_x) if abs(x - back_at[0]) > 1.0]
    wall(level, "WallSouth", "x", -HALF_Z, -HALF_X, HALF_X,
         [(0.0, DOORWAY, "door")] + windows([-side_x, side_x]), WALL)
    wall(level, "WallNorth", "x", HALF_Z, -HALF_X, HALF_X, back + windows(north), WALL)
    wall(level, "WallWest", "z", -HALF_X, -HALF_Z, HALF_Z, windows(rows), WALL)
    wall(level, "WallEast", "z", HALF_X, -HALF_Z, HALF_Z, windows(rows), WALL)


def _inner_walls(level):
    rows = [room_centre("W%d" % r)[2] for r in range(3)]
    for name, x in (("HallWallWest", -HALL), ("HallWallEast", HALL)):
        wall(level, name, "z", x, -HALF_Z, HALF_Z, [(z, INNER_DOORWAY, "door") for z in rows], INNER)
    for side, sign in (("West", -1), ("East", 1)):
        for i, z in enumerate((-ROOM_HALF, ROOM_HALF)):
            a, b = sorted((sign * HALL, sign * HALF_X))
            wall(level, "RoomWall%s%d" % (side, i), "x", z, a, b, [], INNER)


def _rooms(level, house):
    for place, name in ROOMS[house].items():
        level.child(name, position=room_centre(place), rotation=[0, 0 if place[0] == "W" else 180, 0])
    level.child("Hall")


def _fence(level, half_x, half_z):
    """Rails round the yard with a way in at the front."""
    fence = level.child("Fence")
    height, rail = 1.2, 0.08
    y = height / 2
    side = half_x - FENCE_GAP
    for name, position, length, along in (
            ("FenceNorth", [0, y, half_z], 2 * half_x, "x"),
            ("FenceWest", [-half_x, y, 0], 2 * half_z, "z"),
            ("FenceEast", [half_x, y, 0], 2 * half_z, "z"),
            ("FenceSouthWest", [-(FENCE_GAP + side / 2), y, -half_z], side, "x"),
            ("FenceSouthEast", [FENCE_GAP + side / 2, y, -half_z], side, "x")):
        size = [length, height, rail] if along == "x" else [rail, height, length]
        panel = props.hull(fence, name, position, size)
        props.fence_parts(panel if along == "x" else panel.child("Run", rotation=[0, 90, 0]), length, height)


def _road(level):
    # Long enough to meet the next house's stretch.
    _box(level, "RoadGround", [0, -0.1, ROAD_Z], [SPACING, 0.2, 2 * ROAD_HALF])


def _moonlight(level):
    moon = level.child("Moonlight", rotation=[50, 30, 0])
    moon.add("Light", type="Directional", color=[0.55, 0.62, 0.85, 1.0], intensity=0.18)


def _house(level, house):
    _box(level, "Floor", [0, -0.1, 0], [2 * HALF_X, 0.2, 2 * HALF_Z])
    _box(level, "Ceiling", [0, CEILING + 0.05, 0], [2 * HALF_X, 0.1, 2 * HALF_Z])
    _outer_walls(level, house)
    _inner_walls(level)
    _rooms(level, house)
    _fence(level, FENCE_X, FENCE_Z)


def _cemetery(level):
    half_x, half_z = CEMETERY_HALF
    _box(level, "Floor", [0, -0.1, 0], [2 * half_x, 0.2, 2 * half_z])
    for name in ("Graveyard", "Shed"):
        level.child(name)
    _fence(level, half_x, half_z)


def companion_points(house):
    """Name and position, in the house, of each point the companion waits at."""
    # Just inside the front door, where the torch finds it down the hall.
    points = [("Point0", [0.75, 0, -HALF_Z + 1.6])]
    if house == 4:
        # In the back room, clear of the way from its doorway to the cage and
        # the heater switch; then inside the cage.
        points += [("Point1", room_to_level(4, "BackRoom", [-0.3, 0, -1.6])),
                   ("Point2", room_to_level(4, "BackRoom", [-1.2, 0, 1.0]))]
    return points


def _companion_points(level, house):
    parent = level.child("CompanionPoints")
    for name, position in companion_points(house):
        parent.child(name, position=position)


def _finish_points(level, house, spots):
    marks = level.child("FinishPoints")
    for i in range(OBJECTIVES[house]):
        marks.child("FinishPoint%d" % (i + 1), position=list(spots[i]), active=False)


def finish_spots(house):
    """Floor points by the thing each objective asks for, in order."""
    at = lambda room, x=0.5, z=0.0: room_to_level(house, room, [x, 0.0, z])  # noqa: E731
    lock = [back_door(house)[0][0], 0.0, HALF_Z - 1.5]
    if house == CEMETERY:
        return [[-7.0, 0, 8.0], [0.0, 0, -8.0], [4.0, 0, 2.0], [4.0, 0, 2.0], [-4.0, 0, 4.0]]
    rooms = {
        1: [None, "LivingRoom", "Kitchen", "Bedroom"],
        2: ["Study", "Bedroom", "Bathroom"],
        3: ["Study", "LivingRoom"],
        4: ["Kitchen", "BackRoom", "BackRoom", "Garage"],
        5: ["BackBedroom", "Chapel", "Chapel"],
        6: ["LivingRoom"],
    }[house]
    # House 1's first objective, the tutorial, is done in the hall.
    return [at(room) if room else [0.0, 0.0, -5.5] for room in rooms] + [lock]


def _enemy_spawn_points(level):
    spawns = level.child("EnemySpawnPoints")
    x, z = FENCE_X - 1.5, FENCE_Z - 1.5
    for i, (sx, sz) in enumerate([(-x, -z), (x, -z), (-x, z), (x, z)]):
        spawns.child("SpawnPoint%d" % i, position=[sx, 0, sz])


def build(scene):
    for house in range(1, 8):
        level = scene.root("Level%d" % house, position=origin(house), active=house == 1)
        if house == CEMETERY:
            _cemetery(level)
        else:
            _house(level, house)
        _road(level)
        _moonlight(level)
        level.child("PlayerEntrance", position=[0, 0, -(CEMETERY_HALF[1] + 3 if house == CEMETERY else HALF_Z + 3.5)])
        _companion_points(level, house)
        _finish_points(level, house, finish_spots(house))
        _enemy_spawn_points(level)
