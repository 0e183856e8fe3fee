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

import houses

HOUSES = range(1, 8)
DOOR_HOUSES = range(1, 7)
HALF = houses.HALF
DOORWAY = houses.DOORWAY
WALL = houses.WALL
UI = 5  # the UI layer

# Spots on small tables where a house's clues and props stand; each house
# deals its objects over its own spots when the scene starts.
TABLE_TOP = 0.75
SPOTS = [(-5.0, 6.0), (4.0, 7.5), (-3.5, -4.5), (4.0, -5.5), (0.0, 3.0)]

# Object names the interaction rules look for, and the props dealt with them.
DEALT = {
    1: ["Letter", "hand_purs_01", "Vase", "Candle"],
    2: ["Letter", "ID_02", "Vase", "Book"],
    3: ["Letter", "Candle", "Book"],
    4: ["BoneKey", "Vase"],
    5: ["Shovel", "Candle", "Book"],
    6: ["Vase", "Candle"],
    7: ["Shovel", "Lantern"],
}
# Each object's box, standing on its origin.
SIZES = {
    "Letter": (0.3, 0.02, 0.22), "hand_purs_01": (0.3, 0.15, 0.12), "ID_02": (0.14, 0.02, 0.09),
    "perfume_01": (0.08, 0.16, 0.08), "BoneKey": (0.25, 0.04, 0.08), "Shovel": (0.25, 0.06, 1.1),
    "Vase": (0.2, 0.4, 0.2), "Candle": (0.06, 0.25, 0.06), "Book": (0.25, 0.06, 0.18),
    "Lantern": (0.2, 0.35, 0.2),
}
# The bone key lies hidden until the dog has burnt.
HIDDEN_AT_START = {"BoneKey"}

CABINET_HOUSES = (2, 3, 5)
PERFUME_CABINET_HOUSE = 2  # "Search the cabinet for the perfume"
SLOT_COUNT = 10
DOOR_SWING = 95.0


def level_root(scene, n):
    root = scene.find(houses.level_path(n))
    if root is None:
        raise SystemExit("furnishing: houses.py made no %s" % houses.level_path(n))
    return root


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


def solid(parent, name, position, size, **kw):
    obj = parent.child(name, position=list(position), **kw)
    obj.add("BoxCollider", size=list(size))
    return obj


def standing_box(obj, size):
    """A box collider whose bottom is the object's origin."""
    obj.add("BoxCollider", size=list(size), center=[0, size[1] / 2, 0])


def pose_animator(obj, poses, transitions, default):
    """Named states that move the object itself to a pose; triggers lead to them."""
    obj.add("Animator",
            states=[{"name": name, "duration": duration, "easing": "EaseInOut",
                     "poses": [dict(part="", **pose)]} for name, duration, pose in poses],
            transitions=[{"to": to, "trigger": trigger} for trigger, to in transitions],
            defaultState=default)


# Doors -----------------------------------------------------------------------

def add_door(parent, name, hinge, levels, width, mirrored=False):
    """A door on its hinge, with the two side colliders the player aims at.

    The doors stand open into the house (`OpenedRight`) until a trap or a drop
    slams them. The left side faces the street and pushes the door inwards
    ("RotateDoorRight"); the right side faces the house and pushes it out.
    """
    yaw = 180.0 if mirrored else 0.0
    inward = DOOR_SWING if mirrored else -DOOR_SWING
    closed, opened_right, opened_left = yaw, yaw + inward, yaw - inward
    door = parent.child(name, tag="Door", position=list(hinge), rotation=[0, opened_right, 0])
    pose_animator(door,
                  [("Closed", 0.8, {"rotation": [0, closed, 0]}),
                   ("OpenedLeft", 0.8, {"rotation": [0, opened_left, 0]}),
                   ("OpenedRight", 0.8, {"rotation": [0, opened_right, 0]})],
                  [("RotateDoorLeft", "OpenedLeft"), ("RotateDoorRight", "OpenedRight"),
                   ("RotateDoorLeftClose", "Closed"), ("RotateDoorRightClose", "Closed")],
                  default="OpenedRight")
    door.add("DoorController", state="OpenedRight", canOpenOnLevels=list(levels))
    # The two halves of the leaf; local +z is the house side when not mirrored.
    house_side = -1.0 if mirrored else 1.0
    leaf = 0.05
    for side, sign in (("RightCollider", house_side), ("LeftCollider", -house_side)):
        solid(door, side, (width / 2, 1.1, sign * leaf / 2), (width, 2.2, leaf))
    return door


def build_doors(root, n):
    """The entrance doors fill the doorway of the south wall."""
    doors = child_once(root, "Doors")
    half = DOORWAY / 2
    if n == 1:
        return [add_door(doors, "EntranceDoorLeft", (-half, 0, -HALF), [n], half),
                add_door(doors, "EntranceDoorRight", (half, 0, -HALF), [n], half, mirrored=True)]
    return [add_door(doors, "EntranceDoor", (-half, 0, -HALF), [n], DOORWAY)]


# Drawers and cabinets ----------------------------------------------------------

def open_close_animator(obj, closed_pose, opened_pose, start_opened=False):
    """Drawers and cabinet doors: "Open" and "Close" move one part."""
    pose_animator(obj, [("Closed", 0.5, closed_pose), ("Opened", 0.5, opened_pose)],
                  [("Open", "Opened"), ("Close", "Closed")],
                  default="Opened" if start_opened else "Closed")


def build_drawers(root):
    """A chest of three drawers against the west wall, sliding out eastwards."""
    inner_wall = -HALF + WALL / 2
    chest = root.child("Chest", position=[inner_wall + 0.35, 0, 2.0])
    solid(chest, "Body", (-0.1, 0.55, 0), (0.4, 1.1, 1.0))
    for i in range(3):
        at = [0.35, 0.2 + 0.35 * i, 0]
        drawer = chest.child("Drawer%d" % (i + 1), tag="Openable", position=at)
        open_close_animator(drawer, {"position": at}, {"position": [at[0] + 0.4, at[1], at[2]]})
        drawer.add("OpenableController", state="Closed")
        drawer.add("BoxCollider", size=[0.5, 0.3, 0.9])


def build_cabinet(root, n):
    """A hollow cabinet against the east wall, its door opening to the room."""
    inner_wall = HALF - WALL / 2
    cabinet = root.child("Cabinet", position=[inner_wall - 0.3, 0, 3.0], rotation=[0, 90, 0])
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
        perfume = cabinet.child("perfume_01", position=[0, 1.0 + 0.015, 0])
        standing_box(perfume, SIZES["perfume_01"])
    else:
        door.add("OpenCloseController")
    door.add("BoxCollider", size=[width, height - 0.1, 0.04], center=[width / 2, 0, 0])


# Clues, props and the object spawner ---------------------------------------------

def build_spawner_group(root, n):
    """The house's dealt objects on their tables, each with its marker."""
    room = child_once(root, "Furnishing")
    entries = []
    for i, name in enumerate(DEALT.get(n, [])):
        x, z = SPOTS[i]
        solid(room, "Table%d" % (i + 1), (x, TABLE_TOP / 2, z), (0.8, TABLE_TOP, 0.8))
        obj = find_below(root, name)
        if obj is None:
            obj = room.child(name, position=[x, TABLE_TOP, z], active=name not in HIDDEN_AT_START)
            standing_box(obj, SIZES[name])
        marker = obj.child(name + "Spot")
        entries.append({"obj": obj.path, "objPosition": marker.path})
    return {"objectData": entries}


def build_spawner(scene):
    groups = [build_spawner_group(level_root(scene, n), n) for n in HOUSES]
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
    rect(view, (0.5, 1), (0.5, 1), (0.5, 1), (0, -8), (strip, slot_size + 40))
    view.add("Image", color=[0.05, 0.05, 0.08, 0.6])
    slots = []
    for i in range(SLOT_COUNT):
        slot = view.child("Slot%d" % i, layer=UI)
        rect(slot, (0, 1), (0, 1), (0, 1), (gap + i * (slot_size + gap), -gap), (slot_size, slot_size))
        slot.add("Image", color=[0.8, 0.75, 0.6, 0.3])
        name = slot.child("Name", layer=UI)
        rect(name, (0, 0), (1, 0), (0.5, 1), (0, -2), (gap, 24))
        name.add("Text", text="")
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

def sound(parent, name, clip, active, loop=True, position=None):
    obj = parent.child(name, active=active, position=position)
    obj.add("AudioSource", clip=clip, loop=loop, playOnAwake=True)
    return obj


def trigger_volume(parent, name, position, size, tag=None):
    obj = parent.child(name, position=list(position), tag=tag)
    obj.add("BoxCollider", isTrigger=True, size=list(size))
    return obj


def build_ambient(scene):
    house1 = level_root(scene, 1)
    corner = trigger_volume(house1, "BreathingCorner", (-8.0, 1.0, -7.5), (2.5, 2.0, 2.5))
    corner.add("breathing", BreathingSound=sound(corner, "BreathingSound", "breathing", False).path)
    # Tagged so that looking into the corner wakes the spiders as well.
    spiders = trigger_volume(house1, "SpiderCorner", (8.0, 1.0, 8.0), (2.0, 2.0, 2.0), tag="Spider")
    spiders.add("SpiderSound", InsectSound=sound(spiders, "InsectSound", "insects", False).path)
    blood = house1.child("BloodEffect", position=[0.0, 0.1, -3.0])
    particles = blood.child("BloodParticless", active=False)
    particles.add("ParticleSystem", rate=40.0, lifetime=1.5, speed=2.0, spread=40.0, gravity=9.8,
                  color=[0.55, 0.0, 0.0, 1.0])
    blood.add("BloodParticleStrats", BloodParticless=particles.path)

    house2 = level_root(scene, 2)
    build_swing(house2)
    build_car(house2)

    house4 = level_root(scene, 4)
    build_cage_detector(house4)

    build_gate(level_root(scene, 5))


def build_swing(house):
    """The swing in the yard creaks until the player walks up to it."""
    swing = house.child("Swing", position=[-14.0, 0.0, -14.0])
    for side, x in (("PostLeft", -0.8), ("PostRight", 0.8)):
        solid(swing, side, (x, 1.1, 0), (0.08, 2.2, 0.08))
    solid(swing, "Beam", (0, 2.2, 0), (1.7, 0.08, 0.08))
    solid(swing, "Seat", (0, 0.6, 0), (0.6, 0.05, 0.3))
    swing_sound = sound(swing, "SwingSound", "swing_creak", True)
    volume = trigger_volume(swing, "SwingVolume", (0.0, 1.0, -2.0), (4.0, 2.0, 2.0))
    volume.add("swingsoundOff", SwingSound=swing_sound.path)


def build_car(house):
    """A car drives up the road beside the house with its radio on, and stops
    in the stopper volume: a tyre is changed, the brakes sound, the far wolf
    falls silent and a nearer one takes over from the radio."""
    road = house.child("Road", position=[16.0, 0.0, -45.0])
    path = road.child("CarPath")
    points = [path.child("Point%d" % i, position=[0.0, 0.0, 8.0 * i]) for i in range(6)]
    car = road.child("Car")
    car.add("WaypointFollower", waypoints=[p.path for p in points], speed=4.0, loop=False)
    car.add("Rigidbody", isKinematic=True, useGravity=False)
    car.add("BoxCollider", size=[1.8, 1.0, 4.0], center=[0.0, 1.0, 0.0])
    wheels = [(-0.95, 1.4), (0.95, 1.4), (-0.95, -1.4), (0.95, -1.4)]
    tyres = [solid(car, "Tyre%d" % i, (x, 0.35, z), (0.25, 0.7, 0.7)) for i, (x, z) in enumerate(wheels)]
    new_tyre = solid(car, "NewTyre", (wheels[0][0], 0.35, wheels[0][1]), (0.25, 0.7, 0.7), active=False)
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


def build_cage_detector(house):
    """The dog cage: bars, a door and the "cage" target, and the volume that
    knows when the dog's body is inside. The target is a trigger box, so the
    dog can walk in while the view ray still finds it."""
    cage = find_below(house, "cage")
    if cage is None:
        holder = house.child("Cage", position=[6.0, 0.0, 6.0])  # companion point 2
        side = 1.6
        for i, (x, z) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
            solid(holder, "Bar%d" % i, (x * side / 2, 0.8, z * side / 2), (0.05, 1.6, 0.05))
        solid(holder, "Roof", (0, 1.62, 0), (side, 0.04, side))
        solid(holder, "BackBars", (0, 0.8, side / 2), (side, 1.6, 0.03))
        for name, x in (("LeftBars", -side / 2), ("RightBars", side / 2)):
            solid(holder, name, (x, 0.8, 0), (0.03, 1.6, side))
        cage = holder.child("cage", position=[0.0, 0.8, 0.0])
        cage.add("BoxCollider", isTrigger=True, size=[side, 1.6, side])
        door = holder.child("door", position=[-side / 2, 0.0, -side / 2])
        open_close_animator(door, {"rotation": [0, 0, 0]}, {"rotation": [0, 110, 0]})
        door.add("BoxCollider", size=[side, 1.6, 0.03], center=[side / 2, 0.8, 0])
    detector = trigger_volume(cage.parent, "CageDetector", (0.0, 0.5, 0.0), (1.2, 1.0, 1.2))
    detector.add("cagedetection", CageCollider=cage.path)


def build_gate(house):
    """The yard gate behind the entrance swings away once the last objective
    of the house is shown, clearing the way on."""
    gate = house.child("Gate", position=[0.0, 0.0, -17.0])
    left = solid(gate, "LeftSide", (-1.0, 1.0, 0.0), (2.0, 2.0, 0.1))
    right = solid(gate, "RightSide", (1.0, 1.0, 0.0), (2.0, 2.0, 0.1))
    last = "FinishPoint%d" % houses.OBJECTIVES[5]
    holder = find_below(house, last) or gate
    holder.child("GateOpener").add("gateoff", LeftSide=left.path, RightSide=right.path)


def hand_doors_to_interaction(scene, doors_by_house):
    """The interaction controller locks and unlocks the houses' doors by list."""
    for obj in scene.objects():
        interact = obj.component("Interact")
        if interact is None:
            continue
        for n, doors in doors_by_house.items():
            interact.setdefault("doors%d" % n, [d.path for d in doors])


def build(scene):
    doors_by_house = {}
    for n in DOOR_HOUSES:
        root = level_root(scene, n)
        doors_by_house[n] = build_doors(root, n)
        build_drawers(root)
        if n in CABINET_HOUSES:
            build_cabinet(root, n)
    build_spawner(scene)
    build_inventory(scene)
    build_ambient(scene)
    hand_doors_to_interaction(scene, doors_by_house)
