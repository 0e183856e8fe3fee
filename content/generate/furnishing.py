"""Furnishing of the gameplay scene: the houses' doors, drawers and cabinets,
the clue items and the props they trade places with, the inventory view, the
object spawner and the ambient volumes.

Runs after houses.py, controller.py and flow_ui.py; it looks up the level
roots they made and only adds to them. Positions are local to a level root:
the entrance faces -z, the house stands around the root's origin.

Everything meant to be seen carries a solid box collider of its size, which
is what the renderer draws. Trigger volumes stay clear of the spots where
things are picked up, because the player's view ray stops at them too.
"""

import math

import house_looks
import houses
import item_pictures
import models
import props
import visuals
from props import solid, table  # noqa: F401 (story.py takes them from here too)

HOUSES = range(1, 8)
DOOR_HOUSES = range(1, 7)
from scene_lib import IGNORE_RAYCAST, UI

# Each object's box, standing on its origin.
SIZES = {
    "Letter": (0.3, 0.02, 0.22), "hand_purs_01": (0.3, 0.15, 0.12), "ID_02": (0.14, 0.02, 0.09),
    "perfume_01": (0.08, 0.16, 0.08), "BoneKey": (0.25, 0.04, 0.08), "Shovel": (0.25, 0.06, 1.1),
    "Vase": (0.2, 0.4, 0.2), "Candle": (0.06, 0.25, 0.06), "Book": (0.25, 0.06, 0.18),
    "Lantern": (0.2, 0.35, 0.2), "Key": (0.14, 0.02, 0.05), "OriginalKey": (0.14, 0.02, 0.05),
    "water_can": (0.25, 0.3, 0.15), "Meat": (0.3, 0.1, 0.2), "Photo": (0.2, 0.25, 0.03),
    "Matches": (0.1, 0.03, 0.06),
}

# Object names the interaction rules look for, and the props dealt with them.
DEALT = {
    1: ["Letter", "Vase", "Candle"],
    2: ["Letter", "Vase", "Book"],
    3: ["Letter", "Candle", "Book"],
    4: ["BoneKey", "Vase"],
    5: ["Shovel", "Candle", "Book"],
    6: ["Vase", "Candle"],
    7: ["Shovel", "Lantern"],
}
# The pieces the dealt objects stand on, one per object, in the rooms they
# suit: (room, piece, place in the room, footprint, height of its top).
SPOTS = {
    1: [("LivingRoom", "CoffeeTable", (0.3, -0.4), (1.0, 0.6), 0.45),
        ("LivingRoom", "SideTable", (-1.9, 1.9), (0.6, 0.6), 0.6),
        ("Bedroom", "Desk", (1.2, 2.0), (1.0, 0.6), 0.75)],
    2: [("Study", "Desk", (-1.9, 0.0), (0.7, 1.4), 0.75),
        ("Study", "SideTable", (0.9, 1.9), (0.6, 0.6), 0.6),
        ("Bedroom", "BedsideTable", (-2.1, -1.6), (0.45, 0.45), 0.55)],
    3: [("Study", "Desk", (-1.9, 0.0), (0.7, 1.4), 0.75),
        ("Study", "SideTable", (0.9, 1.9), (0.6, 0.6), 0.6),
        ("Study", "Bookshelf", (0.9, -2.0), (1.0, 0.4), 0.9)],
    4: [("BackRoom", "Table", (0.8, -1.4), (0.8, 0.8), 0.75),
        ("BackRoom", "Shelf", (-0.6, -2.05), (1.0, 0.5), 0.9)],
    5: [("Hall", "HallConsole", (-0.9, -2.5), (0.4, 1.3), 0.8),
        ("Hall", "HallBench", (0.9, 2.5), (0.4, 1.3), 0.45),
        ("Hall", "HallTable", (0.9, -2.5), (0.4, 1.3), 0.7)],
    6: [("LivingRoom", "SideTable", (1.2, 1.8), (0.6, 0.6), 0.6),
        ("Study", "Desk", (-1.9, 0.0), (0.7, 1.4), 0.75)],
    7: [("Shed", "Workbench", (-0.9, 0.0), (0.5, 1.4), 0.85),
        ("Shed", "Bench", (0.3, 0.95), (1.3, 0.4), 0.5)],
}
# The bone key lies hidden until the dog has burnt.
HIDDEN_AT_START = {"BoneKey"}

# Chests of drawers: the room, the place by its wall and what each drawer
# holds, from the bottom drawer up. The purse and the card stay in their
# drawers: the spawner deals only what lies in the open.
CHESTS = {
    1: [("LivingRoom", (-2.1, -1.2), [[], ["Key"], ["Matches"]]),
        ("Bedroom", (-2.1, -1.4), [[], [], ["hand_purs_01"]])],
    2: [("Bedroom", (-2.1, 0.6), [[], [], ["ID_02"]])],
    3: [("Kitchen", (-2.1, -1.8), [["Matches"], ["OriginalKey"], []])],
    4: [("Garage", (-2.1, 1.6), [[], [], []])],
    5: [("Bathroom", (-2.1, 1.5), [[], [], []])],
    6: [("LivingRoom", (-2.1, 1.8), [[], ["OriginalKey"], []])],
}
CABINETS = {2: ("Bathroom", (-2.1, -1.3)), 3: ("Kitchen", (-2.1, 1.6)), 5: ("Kitchen", (-2.1, 1.2))}
PERFUME_CABINET_HOUSE = 2  # "Search the cabinet for the perfume"
PICKABLE = {"water_can", "Key", "OriginalKey", "Meat"}
# The clues and props the library has a model for, and how the model turns to lie as the box does.
ITEM_MODELS = {"hand_purs_01": ("handbag", 90.0), "perfume_01": ("flacon", 0.0), "Vase": ("vase", 0.0),
               "Candle": ("candle", 0.0), "Book": ("book", 90.0), "Lantern": ("lantern", 0.0),
               "Shovel": ("shovel", 90.0)}
ITEM_GLOW = [0.06, 0.05, 0.03, 1.0]
SLOT_COUNT = 10
# The clues in the order of their slots, by the scene name of the thing
# pictured; the bottle has none to picture.
SLOT_ITEMS = [None, "Letter", "Letter", "Letter", "Letter", "hand_purs_01", "ID_02", "perfume_01", "BoneKey", "Shovel"]
DOOR_SWING = 95.0
# A room's door opens back against the wall beside its doorway, so that it
# never stands across the way in or out of the room.
ROOM_DOOR_SWING = 170.0


def level_root(scene, n):
    root = scene.find(houses.level_path(n))
    if root is None:
        raise SystemExit("furnishing: houses.py made no %s" % houses.level_path(n))
    return root


def room_of(scene, n, room):
    found = scene.find("%s/%s" % (houses.level_path(n), room))
    if found is None:
        raise SystemExit("furnishing: house %d has no room %s" % (n, room))
    return found


def find_below(obj, name):
    for c in obj.children:
        if c.name == name:
            return c
        found = find_below(c, name)
        if found is not None:
            return found
    return None


def child_once(parent, name, **kw):
    """The named child, made only when no earlier module made it."""
    existing = find_below(parent, name)
    return existing if existing is not None else parent.child(name, **kw)


def standing_box(obj, size):
    """A box collider whose bottom is the object's origin."""
    obj.add("BoxCollider", size=list(size), center=[0, round(size[1] / 2, 4), 0])


def item(parent, name, position, active=True, rotation=None):
    """A thing to find, standing on its origin; the four that go into the
    hand carry a body that waits, still, where it was put."""
    obj = parent.child(name, position=[round(v, 3) for v in position], active=active, rotation=rotation,
                       tag="Pickable" if name in PICKABLE else None)
    standing_box(obj, SIZES[name])
    if name in ITEM_MODELS:
        key, yaw = ITEM_MODELS[name]
        # Lit a little from within, as the drawn boxes are, so that it is found in the dark.
        obj.drawn_by_parts = models.dress(obj, key, SIZES[name], yaw=yaw, material={"emissive": ITEM_GLOW})
    if name in PICKABLE:
        obj.add("Rigidbody", isKinematic=True)
    return obj


def trigger_volume(parent, name, position, size, tag=None, layer=IGNORE_RAYCAST):
    obj = parent.child(name, position=list(position), tag=tag, layer=layer)
    obj.add("BoxCollider", isTrigger=True, size=list(size))
    return obj


def sound(parent, name, clip, active, loop=True, position=None):
    obj = parent.child(name, active=active, position=position)
    obj.add("AudioSource", clip=clip, loop=loop, playOnAwake=True)
    return obj


def pose_animator(obj, poses, transitions, default):
    """Named states that move the object itself to a pose; triggers lead to them."""
    obj.add("Animator",
            states=[{"name": name, "duration": duration, "easing": "EaseInOut",
                     "poses": [dict(part="", **pose)]} for name, duration, pose in poses],
            transitions=[{"to": to, "trigger": trigger} for trigger, to in transitions],
            defaultState=default)


# Doors -----------------------------------------------------------------------

def add_door(parent, name, hinge, levels, width, mirrored=False, facing=0.0, state="OpenedRight",
             swing=DOOR_SWING):
    """A door on its hinge, with the two side colliders the player aims at.

    `facing` turns the door so that its house side (local +z) looks that way.
    The left side faces the way in (the street, or the hall for a room's
    door) and pushes the door inwards ("RotateDoorRight"); the right side
    faces the house or room and pushes it out. Front doors stand open into
    the house (`OpenedRight`) until a trap or a drop slams them.
    """
    yaw = facing + (180.0 if mirrored else 0.0)
    inward = swing if mirrored else -swing
    poses = {"Closed": yaw, "OpenedLeft": yaw - inward, "OpenedRight": yaw + inward}
    door = parent.child(name, tag="Door", position=list(hinge), rotation=[0, poses[state], 0])
    pose_animator(door,
                  [(pose, 0.8, {"rotation": [0, angle, 0]}) for pose, angle in poses.items()],
                  [("RotateDoorLeft", "OpenedLeft"), ("RotateDoorRight", "OpenedRight"),
                   ("RotateDoorLeftClose", "Closed"), ("RotateDoorRightClose", "Closed")],
                  default=state)
    door.add("DoorController", state=state, canOpenOnLevels=list(levels))
    # The two halves of the leaf; local +z is the house side when not mirrored.
    house_side = -1.0 if mirrored else 1.0
    leaf = 0.05
    for side, sign in (("RightCollider", house_side), ("LeftCollider", -house_side)):
        solid(door, side, (width / 2, 1.1, sign * leaf / 2), (width, 2.2, leaf))
        props.knob(door, side.replace("Collider", "Knob"), (width - 0.08, 1.0, sign * (leaf + 0.02)))
    return door


def build_doors(root, n):
    """The front doors fill the doorway of the south wall."""
    doors = child_once(root, "Doors")
    half = houses.DOORWAY / 2
    z = -houses.HALF_Z
    if n == 1:
        return [add_door(doors, "EntranceDoorLeft", (-half, 0, z), [n], half),
                add_door(doors, "EntranceDoorRight", (half, 0, z), [n], half, mirrored=True)]
    return [add_door(doors, "EntranceDoor", (-half, 0, z), [n], houses.DOORWAY)]


def build_room_doors(root, n):
    """Doors of their own for some rooms, shut until the player opens them."""
    doors = child_once(root, "Doors")
    half = houses.INNER_DOORWAY / 2
    for room in houses.ROOM_DOORS.get(n, []):
        place = houses.room_place(n, room)
        z = houses.room_centre(place)[2]
        if place[0] == "W":
            hinge, facing = (-houses.HALL, 0, z - half), -90.0
        else:
            hinge, facing = (houses.HALL, 0, z + half), 90.0
        add_door(doors, room + "Door", hinge, [n], houses.INNER_DOORWAY, facing=facing, state="Closed",
                 swing=ROOM_DOOR_SWING)


# Drawers and cabinets ----------------------------------------------------------

def open_close_animator(obj, closed_pose, opened_pose, start_opened=False):
    """Drawers and cabinet doors: "Open" and "Close" move one part."""
    pose_animator(obj, [("Closed", 0.5, closed_pose), ("Opened", 0.5, opened_pose)],
                  [("Open", "Opened"), ("Close", "Closed")],
                  default="Opened" if start_opened else "Closed")


# A low front, so that a card or key at the bottom of an open drawer is seen
# (and aimed at) over it by a player standing before the chest.
DRAWER_PITCH, DRAWER_FRONT, DRAWER_SLIDE = 0.29, 0.12, 0.45


def build_drawers(room, xz, contents):
    """A chest of three drawers with its back to the room's outer wall. Each
    drawer is a tray behind a low front; what it holds are its children,
    lying towards its back so that they show over the front when it is out."""
    chest = room.child("Chest", position=[xz[0], 0, xz[1]])
    depth, width, height, board = 0.5, 0.9, 1.0, 0.04
    solid(chest, "Back", (-depth / 2 + board / 2, height / 2, 0), (board, height, width))
    for side, z in (("SideLeft", -width / 2 + board / 2), ("SideRight", width / 2 - board / 2)):
        solid(chest, side, (0, height / 2, z), (depth, height, board))
    solid(chest, "Top", (0, height - board / 2, 0), (depth, board, width))
    solid(chest, "Plinth", (0, 0.05, 0), (depth, 0.1, width))
    inner = width - 2 * board - 0.02
    for i, names in enumerate(contents):
        at = [0, round(0.1 + DRAWER_PITCH * i, 3), 0]
        drawer = chest.child("Drawer%d" % (i + 1), tag="Openable", position=at)
        open_close_animator(drawer, {"position": at}, {"position": [DRAWER_SLIDE, at[1], 0]})
        drawer.add("OpenableController", state="Closed")
        drawer.add("BoxCollider", size=[0.04, DRAWER_FRONT, inner], center=[0.23, DRAWER_FRONT / 2, 0])
        drawer.add("BoxCollider", size=[0.42, 0.02, inner], center=[0, 0.01, 0])
        # Its knob is drawn with it: what a drawer holds are its children.
        _draw_boxes(drawer, [((0.03, 0.03, 0.08), (0.265, DRAWER_FRONT / 2, 0))])
        for k, name in enumerate(names):
            item(drawer, name, (-0.05, 0.02, 0.2 * k - 0.1 * (len(names) - 1)))
    return chest


def _draw_boxes(obj, extra=()):
    """One drawing for every box collider of an object (the pass in visuals.py
    draws only one) and for the extra (size, centre) boxes."""
    vertices, indices = [], []
    boxes = [(c["fields"]["size"], c["fields"].get("center", [0, 0, 0]))
             for c in obj.components if c["type"] == "BoxCollider"] + list(extra)
    for size, center in boxes:
        v, i = visuals.offset_box(size, center)
        indices += [len(vertices) + k for k in i]
        vertices += v
    obj.add("MeshRenderer", shape="Mesh", vertices=vertices, indices=indices,
            material=dict(visuals.WOOD))  # the grain of the furniture round it


def build_cabinet(room, n, xz):
    """A hollow cabinet with its back to the room's outer wall, its door opening to the room."""
    cabinet = room.child("Cabinet", position=[xz[0], 0, xz[1]], rotation=[0, -90, 0])
    width, height, depth, board = 0.8, 2.0, 0.5, 0.04
    solid(cabinet, "Back", (0, height / 2, depth / 2), (width, height, board))
    for side, x in (("SideLeft", -width / 2), ("SideRight", width / 2)):
        solid(cabinet, side, (x, height / 2, 0), (board, height, depth))
    solid(cabinet, "Top", (0, height - board / 2, 0), (width, board, depth))
    solid(cabinet, "Bottom", (0, board / 2, 0), (width, board, depth))
    solid(cabinet, "Shelf", (0, 1.0, 0), (width - 2 * board, 0.03, depth - board))
    # Hinged at its left edge; open it stands out towards the room.
    holds_perfume = n == PERFUME_CABINET_HOUSE
    hinge = [-width / 2, height / 2, -depth / 2 - 0.03]
    opened, shut = {"rotation": [0, 100, 0]}, {"rotation": [0, 0, 0]}
    door = cabinet.child("CabinetDoor", position=hinge,
                         rotation=shut["rotation"] if holds_perfume else opened["rotation"])
    open_close_animator(door, shut, opened, start_opened=not holds_perfume)
    # The one with the perfume starts shut; the others keep the default state.
    if holds_perfume:
        door.add("OpenCloseController", state="Closed")
        item(cabinet, "perfume_01", (0, 1.0 + 0.015, 0))
    else:
        door.add("OpenCloseController")
    door.add("BoxCollider", size=[width, height - 0.1, 0.04], center=[width / 2, 0, 0])


# Clues, props and the object spawner ---------------------------------------------

def build_spawner_group(scene, n):
    """The house's dealt objects on their pieces of furniture, each with its marker."""
    entries = []
    for name, (room, piece, xz, footprint, height) in zip(DEALT.get(n, []), SPOTS.get(n, [])):
        holder = room_of(scene, n, room)
        top = table(holder, piece, xz, footprint, height)
        if piece == "Desk":
            desk_chair(holder, xz, footprint)
        obj = item(holder, name, top, active=name not in HIDDEN_AT_START)
        marker = obj.child(name + "Spot")
        entries.append({"obj": obj.path, "objPosition": marker.path})
    return {"objectData": entries}


def desk_chair(room, xz, footprint):
    """Pulled up to the desk's long side that faces the room."""
    x, z = xz
    if footprint[0] < footprint[1]:  # along a wall of x: sit on the room side of it
        side = 1 if x < 0 else -1
        props.chair(room, "DeskChair", (x + side * (footprint[0] / 2 + 0.3), z), yaw=0.0 if side < 0 else 180.0)
    else:
        side = 1 if z < 0 else -1
        props.chair(room, "DeskChair", (x, z + side * (footprint[1] / 2 + 0.3)), yaw=90.0 * side)


def build_spawner(scene):
    groups = [build_spawner_group(scene, n) for n in HOUSES]
    spawner = scene.root("ObjectSpawner")
    spawner.add("ObjectSpawner", house=groups)


# The inventory view --------------------------------------------------------------

def rect(obj, anchor_min, anchor_max, pivot, position, size):
    obj.add("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max),
            pivot=list(pivot), anchoredPosition=list(position), sizeDelta=list(size))


def build_inventory(scene):
    """A strip of ten slots along the top of the screen; its button refreshes it.

    It waits with the other gameplay buttons behind the opening cutscene.
    """
    canvas = scene.find("/Canvas")
    if canvas is None:
        canvas = scene.root("Canvas", layer=UI)
        canvas.add("Canvas")
    parent = scene.find("/Canvas/Hud") or canvas
    slot_size, gap = 80.0, 12.0
    strip = SLOT_COUNT * (slot_size + gap) + gap
    view = parent.child("InventoryView", layer=UI)
    rect(view, (0.5, 1), (0.5, 1), (0.5, 1), (0, -8), (strip, slot_size + 56))
    view.add("Image", color=[0.05, 0.05, 0.08, 0.6])
    slots = []
    for i in range(SLOT_COUNT):
        slot = view.child("Slot%d" % i, layer=UI)
        rect(slot, (0, 1), (0, 1), (0, 1), (gap + i * (slot_size + gap), -gap), (slot_size, slot_size))
        # Faint until the clue is found; the inventory shows it whole then.
        if SLOT_ITEMS[i] is None:
            slot.add("Image", color=[0.8, 0.75, 0.6, 0.3])
        else:
            slot.add("Image", sprite=item_pictures.sprite(SLOT_ITEMS[i]), color=[1.0, 1.0, 1.0, 0.3])
        # Small enough for a clue's name to sit under its picture in two lines.
        name = slot.child("Name", layer=UI)
        rect(name, (0, 0), (1, 0), (0.5, 1), (0, -2), (gap, 40))
        name.add("Text", text="", fontSize=17, alignment="UpperCenter")
        slots.append(slot.path)
    manager = scene.root("InventoryManager")
    manager.add("InventoryManager", itemUI=slots)
    button = view.child("InventoryButton", layer=UI)
    rect(button, (1, 0.5), (1, 0.5), (0, 0.5), (gap, 0), (110, 56))
    button.add("Image", color=[0.2, 0.2, 0.2, 1.0])
    button.add("Button", onClick=[{"target": manager.path, "component": "InventoryManager",
                                   "operation": "InitializeUI"}])
    button.child("Caption", layer=UI).add("Text", text="Clues")


# Ambient volumes -------------------------------------------------------------------

def build_traps(scene):
    """The volume just inside each front door that slams it behind the player."""
    for n in DOOR_HOUSES:
        hall = room_of(scene, n, "Hall")
        trigger_volume(hall, "DoorCloseTrigger", (0.0, 1.0, -houses.HALF_Z + 2.6), (2.2, 2.0, 0.6))


def build_ambient(scene):
    house1 = level_root(scene, 1)
    store = room_of(scene, 1, "Storeroom")
    corner = trigger_volume(store, "BreathingCorner", (-1.2, 1.0, 1.2), (2.0, 2.0, 2.0))
    corner.add("breathing", BreathingSound=sound(corner, "BreathingSound", "breathing", False).path)
    # Tagged so that looking into the cobwebbed corner of the hall wakes the
    # spiders as well; the view ray stops at it.
    hall = room_of(scene, 1, "Hall")
    spiders = trigger_volume(hall, "SpiderCorner", (-0.8, 1.2, houses.HALF_Z - 0.6), (0.7, 2.4, 0.7),
                             tag="Spider", layer=None)
    spiders.add("SpiderSound", InsectSound=sound(spiders, "InsectSound", "insects", False).path)
    blood = house1.child("BloodEffect", position=[0.0, 0.1, -3.0])
    particles = blood.child("BloodParticless", active=False)
    particles.add("ParticleSystem", rate=40.0, lifetime=1.5, speed=2.0, spread=40.0, gravity=9.8,
                  color=[0.55, 0.0, 0.0, 1.0])
    blood.add("BloodParticleStrats", BloodParticless=particles.path)

    house2 = level_root(scene, 2)
    build_swing(house2)
    build_car(house2)

    build_cage_detector(room_of(scene, 4, "BackRoom"))

    build_gate(level_root(scene, 5))


def build_swing(house):
    """The swing in the front yard creaks until the player walks up to it."""
    swing = house.child("Swing", position=[-9.0, 0.0, -13.0])
    for side, x in (("PostLeft", -0.8), ("PostRight", 0.8)):
        solid(swing, side, (x, 1.1, 0), (0.08, 2.2, 0.08))
    solid(swing, "Beam", (0, 2.2, 0), (1.7, 0.08, 0.08))
    seat = props.hull(swing, "Seat", (0, 0.6, 0), (0.6, 0.05, 0.3))
    props.part(seat, "Board", (0, 0, 0), (0.6, 0.05, 0.3), props.DARK_WOOD)
    for i, x in enumerate((-0.27, 0.27)):
        props.part(swing, "Rope%d" % i, (x, 1.4, 0), (0.02, 1.6, 0.02), props.LINEN, "Cylinder")
    swing_sound = sound(swing, "SwingSound", "swing_creak", True)
    volume = trigger_volume(swing, "SwingVolume", (0.0, 1.0, 2.0), (4.0, 2.0, 2.0))
    volume.add("swingsoundOff", SwingSound=swing_sound.path)


def build_car(house):
    """A car drives along the road past the house with its radio on, and
    stops in the stopper volume: a tyre is changed, the brakes sound, the far
    wolf falls silent and a nearer one takes over from the radio."""
    # Turned so that the path's +z runs along the road.
    road = house.child("Road", position=[-20.0, 0.0, houses.ROAD_Z], rotation=[0, 90, 0])
    path = road.child("CarPath")
    points = [path.child("Point%d" % i, position=[0.0, 0.0, 8.0 * i]) for i in range(6)]
    car = road.child("Car")
    car.add("WaypointFollower", waypoints=[p.path for p in points], speed=4.0, loop=False)
    car.add("Rigidbody", isKinematic=True, useGravity=False)
    car.add("BoxCollider", size=[1.8, 1.0, 4.0], center=[0.0, 1.0, 0.0])
    car_parts(car)
    wheels = [(-0.95, 1.4), (0.95, 1.4), (-0.95, -1.4), (0.95, -1.4)]
    tyres = [tyre(car, "Tyre%d" % i, (x, 0.35, z)) for i, (x, z) in enumerate(wheels)]
    new_tyre = tyre(car, "NewTyre", (wheels[0][0], 0.35, wheels[0][1]), active=False)
    radio = sound(car, "Radio", "radio", True)
    car_break = sound(car, "CarBreak", "car_brake", False, loop=False)
    near_wolf = car_break.child("WolfCall")
    near_wolf.add("WolfSound", WolfSound_=sound(road, "WolfNear", "wolf_howl", False).path,
                  RadioSound=radio.path)
    far_wolf = sound(road, "WolfHowl", "wolf_howl", True)
    # Clear of the ground, so only something moving into it sets it off.
    stopper = trigger_volume(road, "CarStopper", (0.0, 1.1, 32.0), (4.0, 2.0, 1.0))
    stopper.add("stoper", Tyres=[t.path for t in tyres], NewTyre=new_tyre.path, Car=car.path,
                CarBreak=car_break.path, wolfsound=far_wolf.path)


def car_parts(car):
    """A saloon facing +z: body, cabin with its windows, lamps."""
    car.drawn_by_parts = True
    paint = visuals.flat([0.25, 0.06, 0.05, 1.0])
    props.part(car, "Body", (0, 0.75, 0), (1.8, 0.6, 4.0), paint)
    props.part(car, "Cabin", (0, 1.3, -0.2), (1.6, 0.55, 2.0), paint)
    for name, at, size in (("Windscreen", (0, 1.3, 0.81), (1.5, 0.45, 0.02)),
                           ("RearWindow", (0, 1.3, -1.21), (1.5, 0.45, 0.02)),
                           ("WindowLeft", (-0.81, 1.3, -0.2), (0.02, 0.42, 1.8)),
                           ("WindowRight", (0.81, 1.3, -0.2), (0.02, 0.42, 1.8))):
        props.part(car, name, at, size, props.BLACK_IRON)
    for name, z in (("BumperFront", 2.02), ("BumperRear", -2.02)):
        props.part(car, name, (0, 0.55, z), (1.85, 0.15, 0.06), props.METAL)
    lamp = visuals.flat([1.0, 0.95, 0.8, 1.0], [0.9, 0.85, 0.6, 1.0])
    for i, x in enumerate((-0.65, 0.65)):
        props.part(car, "Headlamp%d" % i, (x, 0.8, 2.0), (0.25, 0.12, 0.04), lamp)
        props.part(car, "TailLamp%d" % i, (x, 0.85, -2.0), (0.25, 0.1, 0.04), visuals.flat([0.5, 0.02, 0.02, 1.0]))


def tyre(car, name, at, active=True):
    wheel = props.hull(car, name, at, (0.25, 0.7, 0.7), active=active)
    props.part(wheel, "Rubber", (0, 0, 0), (0.7, 0.25, 0.7), props.BLACK_IRON, "Cylinder", rotation=[0, 0, 90])
    props.part(wheel, "Hub", (0, 0, 0), (0.35, 0.27, 0.35), props.METAL, "Cylinder", rotation=[0, 0, 90])
    return wheel


def build_cage_detector(room):
    """The dog cage by the back room's outer wall, its door towards the
    room's doorway: bars, the door and the "cage" target, and the volume
    that knows when the dog's body is inside. The target is a trigger box and
    ball, so the dog can walk in while the view ray still finds it."""
    cage = find_below(room, "cage")
    if cage is None:
        holder = room.child("Cage", position=[-1.2, 0.0, 1.0], rotation=[0, -90, 0])
        side, height = 1.6, 1.6
        # The view ray and the meat let go over them pass between the bars;
        # the player stays out and the meat stays in.
        bars = IGNORE_RAYCAST
        for i, (x, z) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
            post = props.hull(holder, "Bar%d" % i, (x * side / 2, height / 2, z * side / 2), (0.05, height, 0.05),
                              layer=bars)
            props.part(post, "Iron", (0, 0, 0), (0.05, height, 0.05), props.BLACK_IRON)
        # Bars on every side and over the top, so that the dog shows through;
        # the panels they stand in keep it (and the meat) inside.
        roof = props.hull(holder, "Roof", (0, height + 0.02, 0), (side, 0.04, side), layer=bars)
        cage_bars(roof, "x", side, 0.0)
        back = props.hull(holder, "BackBars", (0, height / 2, side / 2), (side, height, 0.03), layer=bars)
        cage_bars(back, "y", side, height)
        for name, x in (("LeftBars", -side / 2), ("RightBars", side / 2)):
            panel = props.hull(holder, name, (x, height / 2, 0), (0.03, height, side), layer=bars)
            cage_bars(panel.child("Bars", rotation=[0, 90, 0]), "y", side, height)
        # Round the bars, so that the view ray finds it before them.
        cage = holder.child("cage", position=[0.0, 0.8, 0.0])
        cage.add("BoxCollider", isTrigger=True, size=[side + 0.1, 1.7, side + 0.1])
        # The heater and the dog switch the box; this ball they leave alone,
        # so that with the heater on the burn still finds the cage.
        cage.add("SphereCollider", isTrigger=True, radius=side / 2)
        # Hinged on the corner away from the heater, so that open it swings
        # out of the view from the heater to the dog.
        door = holder.child("door", position=[side / 2, 0.0, -side / 2], layer=bars)
        open_close_animator(door, {"rotation": [0, 0, 0]}, {"rotation": [0, -110, 0]})
        door.add("BoxCollider", size=[side, height, 0.03], center=[-side / 2, height / 2, 0])
        door.drawn_by_parts = True
        cage_bars(door.child("Bars", position=[-side / 2, height / 2, 0]), "y", side, height)
    detector = trigger_volume(cage.parent, "CageDetector", (0.0, 0.5, 0.0), (1.2, 1.0, 1.2))
    detector.add("cagedetection", CageCollider=cage.path)


def cage_bars(panel, upright, width, height, pitch=0.12):
    """Bars across a panel in its local x-y plane (x-z for a roof), between
    two flat rails; square, as thin round ones look the same for far fewer triangles."""
    count = int(width / pitch)
    for i in range(1, count):
        x = -width / 2 + width * i / count
        size = (0.018, height, 0.018) if upright == "y" else (0.018, 0.018, width)
        props.part(panel, "Bar%d" % i, (x, 0, 0), size, props.BLACK_IRON)
    if upright == "y":
        for i, y in enumerate((-height / 2 + 0.03, height / 2 - 0.03)):
            props.part(panel, "Rail%d" % i, (0, y, 0), (width, 0.04, 0.03), props.RUST)


def build_gate(house):
    """The yard gate in the fence's way in swings away once the last
    objective of the house is shown, clearing the way on."""
    gate = house.child("Gate", position=[0.0, 0.0, -houses.FENCE_Z])
    left = props.hull(gate, "LeftSide", (-1.0, 1.0, 0.0), (2.0, 2.0, 0.1))
    right = props.hull(gate, "RightSide", (1.0, 1.0, 0.0), (2.0, 2.0, 0.1))
    for side in (left, right):
        cage_bars(side, "y", 2.0, 2.0, pitch=0.16)
    last = "FinishPoint%d" % houses.OBJECTIVES[5]
    holder = find_below(house, last) or gate
    holder.child("GateOpener").add("gateoff", LeftSide=left.path, RightSide=right.path)


def build(scene):
    for n in DOOR_HOUSES:
        root = level_root(scene, n)
        build_doors(root, n)
        build_room_doors(root, n)
        for room, xz, contents in CHESTS[n]:
            build_drawers(room_of(scene, n, room), xz, contents)
        if n in CABINETS:
            room, xz = CABINETS[n]
            build_cabinet(room_of(scene, n, room), n, xz)
    build_spawner(scene)
    build_inventory(scene)
    build_traps(scene)
    build_ambient(scene)


# The room kit --------------------------------------------------------------------------
# Each room gets the pieces that say what it is, wherever they fit once the
# story's own pieces stand: along its walls, clear of the window and of the
# hall side (the doorway and the room's door swinging open), or in its
# middle, always leaving a way round. Positions are in the room's frame.

FACE = 2.35            # the walls' faces round a room
HALL_BAND = 1.1        # nothing stands nearer the hall wall than this
WINDOW_HALF = 0.75     # tall pieces keep off the middle of every wall
GAP = 0.3              # between pieces along a wall
AISLE = 0.75           # round a piece in the middle of the room
ALONG = (-1.75, 1.75, -1.15, 1.15, -0.55, 0.55, 0.0, -0.2)


def _kit_bed(room, name, xz, yaw):
    props.bed(room, name, xz, yaw=yaw)


def _kit_tub(room, name, xz, yaw):
    holder = room.child(name, position=[xz[0], 0, xz[1]], rotation=[0, yaw, 0] if yaw else None)
    for part_name, at, size in (("Bottom", (0, 0.03, 0), (0.8, 0.06, 1.7)),
                                ("SideNear", (-0.37, 0.275, 0), (0.06, 0.55, 1.7)),
                                ("SideFar", (0.37, 0.275, 0), (0.06, 0.55, 1.7)),
                                ("EndLeft", (0, 0.275, -0.82), (0.8, 0.55, 0.06)),
                                ("EndRight", (0, 0.275, 0.82), (0.8, 0.55, 0.06))):
        solid(holder, part_name, at, size)
    props.tub_parts(holder, 1.7, 0.8, 0.55)


def _kit_chest(room, name, xz, yaw):
    props.cupboard(room, name, xz, (0.5, 0.9), 0.95, yaw=yaw, drawers=3)


def _kit_bedside(room, name, xz, yaw):
    props.cupboard(room, name, xz, (0.45, 0.45), 0.55, yaw=yaw, drawers=1)
    props.candle(room, name + "Candle", (xz[0], 0.55, xz[1]))


def _kit_sideboard(room, name, xz, yaw):
    props.cupboard(room, name, xz, (0.5, 1.4), 0.9, yaw=yaw, doors=3, material=props.DARK_WOOD)


def _kit_low_table(room, name, xz, yaw):
    props.table(room, name, xz, (1.0, 0.6), 0.45, yaw=yaw, material=props.DARK_WOOD)
    props.rug(room, name + "Rug", xz, (2.2, 1.6))


def _kit_dining(room, name, xz, yaw):
    props.dining_set(room, name, xz, yaw=yaw)


def _kit_kitchen_table(room, name, xz, yaw):
    props.dining_set(room, name, xz, footprint=(1.1, 0.75), chairs_per_side=1, yaw=yaw)


def _kit(maker, *args, **kw):
    return lambda room, name, xz, yaw: maker(room, name, xz, *args, yaw=yaw, **kw)


# (name, how it is made, depth from its wall, width along it, height, where)
WALL, MIDDLE = "wall", "middle"
BEDROOM = [("Bed", _kit_bed, 2.1, 1.5, 1.0, WALL), ("Wardrobe", _kit(props.wardrobe), 0.65, 1.1, 2.0, WALL),
           ("ChestOfDrawers", _kit_chest, 0.5, 0.9, 0.95, WALL), ("Nightstand", _kit_bedside, 0.45, 0.45, 0.55, WALL)]
ROOM_KIT = {
    "Kitchen": [("Stove", _kit(props.stove), 0.6, 0.6, 0.9, WALL), ("Fridge", _kit(props.fridge), 0.65, 0.65, 1.75, WALL),
                ("KitchenSet", _kit_kitchen_table, 1.1, 1.63, 0.75, MIDDLE),
                ("Dresser", _kit(props.shelves, 1.0, 1.8, 0.35), 0.35, 1.0, 1.8, WALL)],
    "Bedroom": BEDROOM,
    "BackBedroom": BEDROOM,
    "Bathroom": [("Bath", _kit_tub, 0.8, 1.7, 0.55, WALL), ("Basin", _kit(props.basin), 0.45, 0.55, 0.85, WALL),
                 ("Toilet", _kit(props.toilet), 0.65, 0.4, 0.8, WALL),
                 ("BathCabinet", _kit(props.cupboard, (0.4, 0.6), 0.8), 0.4, 0.6, 0.8, WALL)],
    "LivingRoom": [("Settee", _kit(props.sofa), 0.9, 2.0, 0.9, WALL), ("Armchair", _kit(props.armchair), 0.9, 0.9, 0.9, WALL),
                   ("LowTable", _kit_low_table, 1.0, 0.6, 0.45, MIDDLE),
                   ("Bookcase", _kit(props.shelves), 0.35, 1.2, 1.8, WALL)],
    "DiningRoom": [("DiningSet", _kit_dining, 1.6, 1.78, 0.75, MIDDLE), ("Sideboard", _kit_sideboard, 0.5, 1.4, 0.9, WALL),
                   ("Bookcase", _kit(props.shelves), 0.35, 1.2, 1.8, WALL)],
    "Study": [("Bookcase", _kit(props.shelves), 0.35, 1.2, 1.8, WALL), ("Bookcase2", _kit(props.shelves), 0.35, 1.2, 1.8, WALL),
              ("Armchair", _kit(props.armchair), 0.9, 0.9, 0.9, WALL), ("ReadingChair", _kit(props.chair), 0.44, 0.44, 0.9, WALL)],
    "Storeroom": [("Rack", _kit(props.shelves, 1.2, 1.8, 0.45, books=False), 0.45, 1.2, 1.8, WALL),
                  ("Rack2", _kit(props.shelves, 1.2, 1.8, 0.45, books=False), 0.45, 1.2, 1.8, WALL),
                  ("Crate", _kit(props.crate), 0.5, 0.5, 0.5, WALL), ("Crate2", _kit(props.crate, 0.4), 0.4, 0.4, 0.4, WALL),
                  ("Barrel", lambda room, name, xz, yaw: props.barrel(room, name, xz), 0.55, 0.55, 0.9, WALL)],
    "BackRoom": [("Crate", _kit(props.crate), 0.5, 0.5, 0.5, WALL),
                 ("Rack", _kit(props.shelves, 1.2, 1.8, 0.45, books=False), 0.45, 1.2, 1.8, WALL)],
    "Garage": [("Barrel", lambda room, name, xz, yaw: props.barrel(room, name, xz), 0.55, 0.55, 0.9, WALL),
               ("Rack", _kit(props.shelves, 1.2, 1.8, 0.45, books=False), 0.45, 1.2, 1.8, WALL),
               ("Crate", _kit(props.crate), 0.5, 0.5, 0.5, WALL), ("Crate2", _kit(props.crate, 0.4), 0.4, 0.4, 0.4, WALL)],
    "Chapel": [("Pew", _kit(props.bench, 1.4), 0.45, 1.4, 0.9, WALL), ("Pew2", _kit(props.bench, 1.4), 0.45, 1.4, 0.9, WALL)],
}
# What lies about in the rooms of a neglected house, after the room's own
# pieces, where there is floor to spare (house_looks names how much).
CLUTTER = [("LooseCrate", _kit(props.crate, 0.45), 0.45, 0.45, 0.45, WALL),
           ("Boxes", _kit(props.clutter, "cardboard_box", (0.34, 0.3, 0.56)), 0.34, 0.56, 0.3, WALL),
           ("Logs", _kit(props.clutter, "wood_logs", (0.4, 0.32, 0.7)), 0.4, 0.7, 0.32, WALL)]
# Pieces a room already has under another name.
ALREADY = {"Bed": ("Bed",), "Bath": ("Tub",), "Settee": ("Sofa",), "KitchenSet": ("KitchenTable",),
           "LowTable": ("CoffeeTable",)}


def _turn(yaw, x, z):
    a = math.radians(yaw)
    return x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)


def _footprints(obj, x=0.0, z=0.0, yaw=0.0):
    """Rectangles (x0, z0, x1, z1) of the solid boxes under an object, in its frame."""
    for child in obj.children:
        px, _, pz = child.position or (0, 0, 0)
        dx, dz = _turn(yaw, px, pz)
        cx, cz, cyaw = x + dx, z + dz, yaw + (child.rotation[1] if child.rotation else 0.0)
        box = child.component("BoxCollider")
        if box is not None and not box.get("isTrigger", False):
            sx, _, sz = box.get("size", [1, 1, 1])
            ox, _, oz = box.get("center", [0, 0, 0])
            ox, oz = _turn(cyaw, ox, oz)
            if round(cyaw / 90.0) % 2:
                sx, sz = sz, sx
            yield (cx + ox - sx / 2, cz + oz - sz / 2, cx + ox + sx / 2, cz + oz + sz / 2)
        yield from _footprints(child, cx, cz, cyaw)


def _overlaps(a, b, margin):
    return a[0] < b[2] + margin and b[0] < a[2] + margin and a[1] < b[3] + margin and b[1] < a[3] + margin


def _wall_spots(depth, width, tall):
    """(centre, yaw, rectangle) of each place along the walls, in order of preference."""
    for wall in ("outer", "left", "right"):
        for along in ALONG:
            if tall and abs(along) < WINDOW_HALF + width / 2 - 0.2:
                continue
            if wall == "outer":
                centre, yaw, half = (-FACE + depth / 2, along), 0.0, (depth / 2, width / 2)
            else:
                sign = -1 if wall == "left" else 1
                centre, half = (along, sign * (FACE - depth / 2)), (width / 2, depth / 2)
                yaw = 90.0 * sign  # its front, local +x, to the room's middle
            yield centre, yaw, (centre[0] - half[0], centre[1] - half[1], centre[0] + half[0], centre[1] + half[1])


def _middle_spots(depth, width):
    for centre in ((-0.3, 0.0), (0.0, 0.0), (-0.3, -0.5), (-0.3, 0.5), (-0.6, 0.0)):
        yield centre, 0.0, (centre[0] - depth / 2, centre[1] - width / 2, centre[0] + depth / 2, centre[1] + width / 2)


def _inside(rect):
    return rect[0] >= -FACE - 1e-6 and rect[2] <= HALL_BAND and rect[1] >= -FACE - 1e-6 and rect[3] <= FACE + 1e-6


def _kept_clear(n, room_name):
    """Floor the story needs free: the dog's waiting points, the cage and its door's swing."""
    rects = []
    for _, position in houses.companion_points(n):
        for place, name in houses.ROOMS[n].items():
            if name != room_name:
                continue
            cx, _, cz = houses.room_centre(place)
            sign = 1 if place[0] == "W" else -1
            x, z = sign * (position[0] - cx), sign * (position[2] - cz)
            rects.append((x - 0.6, z - 0.6, x + 0.6, z + 0.6))
    if houses.BACK_DOOR_ROOM.get(n) == room_name:
        rects.append((-1.0, -FACE, 1.0, -1.2))  # the way to the back door, by the room's left wall
    if room_name == "BackRoom" and n == 4:
        rects.append((-FACE, -0.2, 0.6, FACE))
    return rects


def furnish_room(room, n):
    """The kit's pieces for the room, in order, each in the first free spot;
    the first piece is the one that says what the room is, so it must fit."""
    taken = list(_footprints(room)) + _kept_clear(n, room.name)
    have = {c.name for c in room.children}
    kit = ROOM_KIT.get(room.name, [])
    kit = kit + CLUTTER[:house_looks.LOOKS[n]["clutter"]] if kit else kit
    for i, (name, make, depth, width, height, where) in enumerate(kit):
        if name in have or any(other in have for other in ALREADY.get(name, ())):
            continue
        spots = _wall_spots(depth, width, height > houses.SILL) if where == WALL else _middle_spots(depth, width)
        margin = GAP if where == WALL else AISLE
        free = next(((c, yaw, rect) for c, yaw, rect in spots
                     if _inside(rect) and not any(_overlaps(rect, other, margin) for other in taken)), None)
        if free is None and i == 0:
            raise SystemExit("furnishing: no room for the %s in house %d's %s" % (name, n, room.name))
        if free is not None:
            make(room, name, free[0], free[1])
            taken.append(free[2])


def dress_hall(hall):
    """A runner down the hall and dark pictures between the doorways, above
    anything standing there."""
    props.rug(hall, "Runner", (0.0, 0.0), (1.1, 2 * houses.HALF_Z - 1.0))
    face = houses.HALL - houses.INNER / 2 - 0.02
    for i, (x, z) in enumerate((x, z) for x in (-face, face) for z in (-2.5, 2.5)):
        props.picture(hall, "Picture%d" % i, (x, 1.65, z), (0.5 + 0.1 * (i % 2), 0.4), yaw=0.0 if x < 0 else 180.0)


def furnish_rooms(scene):
    for n in DOOR_HOUSES:
        for room in houses.ROOMS[n].values():
            furnish_room(room_of(scene, n, room), n)
        dress_hall(room_of(scene, n, "Hall"))
