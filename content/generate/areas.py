"""The areas the renderer draws each house by, and the portals between them.

Each room and the hall is an area up to the middles of its walls, floor and
ceiling slabs included; the outdoors (the yard, the road, the cemetery) is
one area round them. Portals are the openings a player sees through: the
rooms' doorways on the hall, with the door that can shut one, the front and
back doors, and the windows. The renderer walks them from the area the eye is
in, so rooms behind walls and shut doors are not drawn.
"""

import houses
import story

FLOOR_DEPTH, ROOF = 0.25, 0.2     # below the floor and above the ceiling slabs
OUTDOOR_HALF = (houses.SPACING / 2, 40.0)
OUTDOOR_LOW, OUTDOOR_HIGH = -10.0, 60.0


def _area(obj, centre, size):
    obj.add("Area", centre=[round(v, 3) for v in centre], size=[round(v, 3) for v in size])


def _box_area(obj, x0, x1, z0, z1, origin=(0.0, 0.0)):
    low, high = -FLOOR_DEPTH, houses.CEILING + ROOF
    centre = [(x0 + x1) / 2 - origin[0], (low + high) / 2, (z0 + z1) / 2 - origin[1]]
    _area(obj, centre, [abs(x1 - x0), high - low, abs(z1 - z0)])


def _rooms(level, n):
    hall = level.find("Hall")
    _box_area(hall, -houses.HALL, houses.HALL, -houses.HALF_Z, houses.HALF_Z)
    for place, name in houses.ROOMS[n].items():
        cx, _, cz = houses.room_centre(place)
        # Out to the outer wall's middle, in to the hall wall's.
        x0, x1 = (-houses.HALF_X, -houses.HALL) if place[0] == "W" else (houses.HALL, houses.HALF_X)
        # A room's frame turns with its side, but its box is the same both ways round.
        _box_area(level.find(name), x0, x1, cz - houses.ROOM_HALF, cz + houses.ROOM_HALF, origin=(cx, cz))


def _portal(holder, name, at, along, width, low, high, from_path, to_path, doors=()):
    """An opening in a wall along x or z, from `low` to `high` above the floor."""
    obj = holder.child(name, position=[round(at[0], 3), round((low + high) / 2, 3), round(at[1], 3)],
                       rotation=[0, 90, 0] if along == "z" else None)
    obj.add("Portal", size=[round(width, 3), round(high - low, 3)], **{"from": from_path}, to=to_path,
            doors=list(doors))


def _portals(level, n):
    portals = level.child("Portals")
    lp = level.path
    outdoors, hall = lp + "/Outdoors", lp + "/Hall"
    door_height, sill, lintel = houses.DOOR_HEIGHT, houses.SILL, houses.LINTEL
    front = ["EntranceDoorLeft", "EntranceDoorRight"] if n == 1 else ["EntranceDoor"]
    _portal(portals, "FrontDoor", (0.0, -houses.HALF_Z), "x", houses.DOORWAY, 0.0, door_height, hall, outdoors,
            [lp + "/Doors/" + d for d in front])
    back_at, back_room = houses.back_door(n)
    leaf = "AnimatedDoor%d" % n if n <= 3 else "Leaf"
    holder = lp + "/" + story.BACK_DOOR_NAMES.get(n, "BackDoor")
    _portal(portals, "BackDoor", (back_at[0], houses.HALF_Z), "x", houses.INNER_DOORWAY, 0.0, door_height,
            lp + "/" + back_room if back_room else hall, outdoors, [holder + "/" + leaf])
    for place, room in houses.ROOMS[n].items():
        cx, _, cz = houses.room_centre(place)
        side = -1 if place[0] == "W" else 1
        path = lp + "/" + room
        doors = [lp + "/Doors/" + room + "Door"] if room in houses.ROOM_DOORS.get(n, []) else []
        _portal(portals, room + "Doorway", (side * houses.HALL, cz), "z", houses.INNER_DOORWAY, 0.0, door_height,
                hall, path, doors)
        _portal(portals, room + "SideWindow", (side * houses.HALF_X, cz), "z", houses.WINDOW, sill, lintel,
                path, outdoors)
        row = int(place[1])
        if row == 0:
            _portal(portals, room + "FrontWindow", (cx, -houses.HALF_Z), "x", houses.WINDOW, sill, lintel,
                    path, outdoors)
        elif row == 2 and abs(cx - back_at[0]) > 1.0:
            _portal(portals, room + "BackWindow", (cx, houses.HALF_Z), "x", houses.WINDOW, sill, lintel,
                    path, outdoors)


def build(scene):
    for n in range(1, 8):
        level = scene.find(houses.level_path(n))
        outdoors = level.child("Outdoors")
        _area(outdoors, [0.0, (OUTDOOR_LOW + OUTDOOR_HIGH) / 2, 0.0],
              [2 * OUTDOOR_HALF[0], OUTDOOR_HIGH - OUTDOOR_LOW, 2 * OUTDOOR_HALF[1]])
        if n == houses.CEMETERY:
            continue
        _rooms(level, n)
        _portals(level, n)
