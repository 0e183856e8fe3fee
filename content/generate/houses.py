"""The seven houses of the gameplay scene: level roots, floors, walls,
companion points, player entrances, finish points and enemy spawn points.

Houses stand in a row along x, far enough apart that none overlaps the next.
Each house is a 20 x 20 box whose south wall has a doorway; its companion
point 0 waits just outside that doorway.
"""

SPACING = 60.0      # between house centres
HALF = 10.0         # half the side of a house
WALL_HEIGHT = 3.0
WALL = 0.3          # wall thickness
DOORWAY = 3.0       # width of the entrance gap

# Objectives per house, in the order of shared/houses.md.
OBJECTIVES = {1: 5, 2: 4, 3: 3, 4: 5, 5: 4, 6: 2, 7: 5}


def origin(house):
    return [(house - 1) * SPACING, 0.0, 0.0]


def level_path(house):
    return "/Level%d" % house


def _box(parent, name, position, size, tag=None):
    o = parent.child(name, position=position, tag=tag)
    o.add("BoxCollider", size=size)
    return o


def _walls(level):
    y = WALL_HEIGHT / 2
    _box(level, "WallNorth", [0, y, HALF], [2 * HALF, WALL_HEIGHT, WALL])
    _box(level, "WallEast", [HALF, y, 0], [WALL, WALL_HEIGHT, 2 * HALF])
    _box(level, "WallWest", [-HALF, y, 0], [WALL, WALL_HEIGHT, 2 * HALF])
    side = HALF - DOORWAY / 2
    _box(level, "WallSouthLeft", [-(DOORWAY / 2 + side / 2), y, -HALF], [side, WALL_HEIGHT, WALL])
    _box(level, "WallSouthRight", [DOORWAY / 2 + side / 2, y, -HALF], [side, WALL_HEIGHT, WALL])


def companion_points(house):
    """Name and position, in the house, of each point the companion waits at."""
    points = [("Point0", [1.5, 0, -HALF - 2])]
    if house == 4:
        points += [("Point1", [-4, 0, 2]), ("Point2", [6, 0, 6])]  # the last inside the cage
    return points


def _companion_points(level, house):
    parent = level.child("CompanionPoints")
    for name, position in companion_points(house):
        parent.child(name, position=position)


def _finish_points(level, house):
    marks = level.child("FinishPoints")
    for i in range(OBJECTIVES[house]):
        # Spread along the inside of the house, away from the entrance.
        x = -HALF + 2 + i * (2 * HALF - 4) / max(1, OBJECTIVES[house] - 1)
        marks.child("FinishPoint%d" % (i + 1), position=[round(x, 2), 0.5, HALF - 3], active=False)


def _enemy_spawn_points(level):
    spawns = level.child("EnemySpawnPoints")
    far = HALF + 6
    for i, (x, z) in enumerate([(-far, -far), (far, -far), (-far, far), (far, far)]):
        spawns.child("SpawnPoint%d" % i, position=[x, 0, z])


def build(scene):
    for house in range(1, 8):
        level = scene.root("Level%d" % house, position=origin(house), active=house == 1)
        _box(level, "Floor", [0, -0.1, 0], [2 * HALF, 0.2, 2 * HALF])
        _walls(level)
        level.child("PlayerEntrance", position=[0, 0, -HALF - 4])
        _companion_points(level, house)
        _finish_points(level, house)
        _enemy_spawn_points(level)
