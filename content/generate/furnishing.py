"""Furnishing of the gameplay scene: the houses' doors, drawers and cabinet
doors, the clue items, the inventory view, the object spawner and the
ambient volumes.

Runs after houses.py, controller.py and flow_ui.py; it looks up the level
roots they made and only adds to them. Positions are local to a level root:
the entrance faces -z, the house stands around the root's origin.
"""

import houses

HOUSES = range(1, 8)
DOOR_HOUSES = range(1, 7)

# Which house holds which clue items of the inventory (object names the
# interaction rules look for), and where they are authored.
CLUES = {
    1: [("Letter", (-3.0, 0.8, 2.0)), ("hand_purs_01", (3.0, 0.8, 4.0))],
    2: [("Letter", (-2.5, 0.8, 3.0)), ("ID_02", (2.5, 0.8, 1.5)), ("perfume_01", (0.0, 0.8, 5.0))],
    3: [("Letter", (2.0, 0.8, 4.0))],
    4: [("BoneKey", (-3.5, 0.8, 4.5))],
    5: [("Shovel", (5.0, 0.3, -7.0))],
    7: [("Shovel", (3.0, 0.3, 2.0))],
}
# Props that trade places with the clues so each play finds them elsewhere.
PROPS = {
    1: [("Vase", (-4.0, 0.8, 6.0)), ("Candle", (4.0, 0.8, 6.5))],
    2: [("Vase", (-4.0, 0.8, 6.0)), ("Book", (4.0, 0.8, 6.5))],
    3: [("Candle", (-4.0, 0.8, 6.0)), ("Book", (4.0, 0.8, 6.5))],
    4: [("Vase", (4.0, 0.8, 6.5))],
    5: [("Candle", (-4.0, 0.8, 6.0)), ("Book", (4.0, 0.8, 6.5))],
    6: [("Vase", (-4.0, 0.8, 6.0)), ("Candle", (4.0, 0.8, 6.5))],
    7: [("Lantern", (-3.0, 0.3, 2.5))],
}
CABINET_HOUSES = (2, 3, 5)
SLOT_COUNT = 10
HALF = houses.HALF
DOORWAY = houses.DOORWAY
UI = 5  # the UI layer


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


def swing_animator(obj, closed, opened_left, opened_right, duration=0.8):
    """A door that swings from its hinge: each trigger leads to its pose."""
    def state(name, rotation):
        return {"name": name, "duration": duration, "easing": "EaseInOut",
                "poses": [{"part": "", "rotation": list(rotation)}]}
    obj.add("Animator",
            states=[state("Closed", closed), state("OpenedLeft", opened_left),
                    state("OpenedRight", opened_right)],
            transitions=[{"to": "OpenedLeft", "trigger": "RotateDoorLeft"},
                         {"to": "OpenedRight", "trigger": "RotateDoorRight"},
                         {"to": "Closed", "trigger": "RotateDoorLeftClose"},
                         {"to": "Closed", "trigger": "RotateDoorRightClose"}],
            defaultState="Closed")


def open_close_animator(obj, closed_pose, opened_pose, start_opened=False):
    """Drawers and cabinet doors: "Open" and "Close" move one part."""
    obj.add("Animator",
            states=[{"name": "Closed", "duration": 0.5, "poses": [dict(part="", **closed_pose)]},
                    {"name": "Opened", "duration": 0.5, "poses": [dict(part="", **opened_pose)]}],
            transitions=[{"to": "Opened", "trigger": "Open"}, {"to": "Closed", "trigger": "Close"}],
            defaultState="Opened" if start_opened else "Closed")


def add_door(parent, name, position, levels, width, yaw=0.0):
    """A door on its hinge, with the two side colliders the player aims at."""
    door = parent.child(name, tag="Door", position=list(position), rotation=[0, yaw, 0])
    swing_animator(door, [0, yaw, 0], [0, yaw + 95, 0], [0, yaw - 95, 0])
    door.add("DoorController", state="Closed", canOpenOnLevels=list(levels))
    middle = width / 2
    door.child("Panel", position=[middle, 1.1, 0], scale=[width, 2.2, 0.08])
    # The right side faces into the house, the left side the street.
    inside = 0.06 if yaw == 0.0 else -0.06
    right = door.child("RightCollider", position=[middle, 1.1, inside])
    right.add("BoxCollider", size=[width, 2.2, 0.04])
    left = door.child("LeftCollider", position=[middle, 1.1, -inside])
    left.add("BoxCollider", size=[width, 2.2, 0.04])
    return door


def build_doors(root, n):
    """The entrance doors fill the doorway of the south wall."""
    doors = child_once(root, "Doors")
    half = DOORWAY / 2
    if n == 1:
        return [add_door(doors, "EntranceDoorLeft", (-half, 0, -HALF), [n], half),
                add_door(doors, "EntranceDoorRight", (half, 0, -HALF), [n], half, yaw=180.0)]
    return [add_door(doors, "EntranceDoor", (-half, 0, -HALF), [n], DOORWAY)]


def build_drawers(root, n):
    chest = root.child("Chest", position=[-6.0, 0, 2.0])
    for i in range(3):
        drawer = chest.child("Drawer%d" % (i + 1), tag="Openable", position=[0, 0.3 + 0.35 * i, 0])
        open_close_animator(drawer, {"position": [0, 0.3 + 0.35 * i, 0]},
                            {"position": [0, 0.3 + 0.35 * i, 0.45]})
        drawer.add("OpenableController", state="Closed")
        drawer.add("BoxCollider", size=[0.9, 0.3, 0.5])


def build_cabinet(root):
    cabinet = root.child("Cabinet", position=[6.0, 0, 3.0])
    door = cabinet.child("CabinetDoor", position=[-0.4, 1.0, -0.3])
    open_close_animator(door, {"rotation": [0, 0, 0]}, {"rotation": [0, -100, 0]}, start_opened=True)
    door.add("OpenCloseController", state="Opened")
    door.add("BoxCollider", size=[0.8, 1.6, 0.05], center=[0.4, 0, 0])


def build_spawner_group(root, n):
    """The house's clues and props, each with its marker; returns the group."""
    room = child_once(root, "Furnishing")
    entries = []
    for name, position in CLUES.get(n, []) + PROPS.get(n, []):
        obj = find_below(root, name)
        if obj is None:
            obj = room.child(name, position=list(position))
            obj.add("BoxCollider", size=[0.3, 0.1, 0.3])
        marker = obj.child(name + "Spot")
        entries.append({"obj": obj.path, "objPosition": marker.path})
    return {"objectData": entries}


def build_spawner(scene):
    groups = [build_spawner_group(level_root(scene, n), n) for n in HOUSES]
    spawner = scene.root("ObjectSpawner")
    spawner.add("ObjectSpawner", house=groups)


def build_inventory(scene):
    """A strip of ten slots along the top of the screen; its button refreshes it."""
    canvas = scene.find("/Canvas")
    if canvas is None:
        canvas = scene.root("Canvas", layer=UI)
        canvas.add("Canvas")
    view = canvas.child("InventoryView", layer=UI, position=[0, 320, 0])
    view.add("Image", color=[0.05, 0.05, 0.08, 0.6])
    slots = []
    for i in range(SLOT_COUNT):
        slot = view.child("Slot%d" % i, layer=UI, position=[-450 + 100 * i, 0, 0])
        slot.add("Image", color=[0.8, 0.75, 0.6, 0.3])
        slot.child("Name", layer=UI, position=[0, -40, 0]).add("Text", text="")
        slots.append(slot.path)
    manager = scene.root("InventoryManager")
    manager.add("InventoryManager", itemUI=slots)
    button = view.child("InventoryButton", layer=UI, position=[560, 0, 0])
    button.add("Image", color=[0.2, 0.2, 0.2, 1.0])
    button.add("Button", onClick=[{"target": manager.path, "component": "InventoryManager",
                                   "operation": "InitializeUI"}])
    button.child("Caption", layer=UI).add("Text", text="Clues")


def sound(parent, name, clip, active, loop=True, position=None):
    obj = parent.child(name, active=active, position=position)
    obj.add("AudioSource", clip=clip, loop=loop, playOnAwake=True)
    return obj


def trigger_volume(parent, name, position, size):
    obj = parent.child(name, position=list(position))
    obj.add("BoxCollider", isTrigger=True, size=list(size))
    return obj


def build_ambient(scene):
    house1 = level_root(scene, 1)
    corner = trigger_volume(house1, "BreathingCorner", (-5.0, 1.0, 6.0), (2.5, 2.0, 2.5))
    corner.add("breathing", BreathingSound=sound(corner, "BreathingSound", "breathing", False).path)
    spiders = trigger_volume(house1, "SpiderCorner", (5.0, 1.0, 7.0), (2.0, 2.0, 2.0))
    spiders.tag = "Spider"
    spiders.add("SpiderSound", InsectSound=sound(spiders, "InsectSound", "insects", False).path)
    blood = house1.child("BloodEffect", position=[0.0, 0.1, -3.0])
    particles = blood.child("BloodParticless", active=False)
    particles.add("ParticleSystem", rate=40.0, lifetime=1.5, speed=2.0, spread=40.0, gravity=9.8,
                  color=[0.55, 0.0, 0.0, 1.0])
    blood.add("BloodParticleStrats", BloodParticless=particles.path)

    house2 = level_root(scene, 2)
    swing = house2.child("Swing", position=[-14.0, 0.0, -14.0])
    swing_sound = sound(swing, "SwingSound", "swing_creak", True)
    volume = trigger_volume(swing, "SwingVolume", (0.0, 1.0, 0.0), (3.0, 2.0, 3.0))
    volume.add("swingsoundOff", SwingSound=swing_sound.path)
    build_car(house2)

    house4 = level_root(scene, 4)
    radio = sound(house4, "Radio", "radio", True, position=[3.0, 1.0, 2.0])
    story = house4.child("WolfCall")
    story.add("WolfSound", WolfSound_=sound(story, "WolfSound", "wolf_howl", False).path,
              RadioSound=radio.path)
    build_cage_detector(house4)

    house5 = level_root(scene, 5)
    gate = house5.child("Gate", position=[0.0, 0.0, -17.0])
    left = gate.child("LeftSide", position=[-1.0, 1.0, 0.0], scale=[2.0, 2.0, 0.1])
    right = gate.child("RightSide", position=[1.0, 1.0, 0.0], scale=[2.0, 2.0, 0.1])
    gate.child("GateOpener").add("gateoff", LeftSide=left.path, RightSide=right.path)


def build_car(house):
    """A car drives up the road and stops by the house, its tyres changed."""
    road = house.child("Road", position=[12.0, 0.0, -20.0])
    path = road.child("CarPath")
    points = [path.child("Point%d" % i, position=[0.0, 0.0, 6.0 * i]) for i in range(4)]
    car = road.child("Car", position=[0.0, 0.0, 0.0])
    car.add("WaypointFollower", waypoints=[p.path for p in points], speed=4.0, loop=False)
    car.add("Rigidbody", isKinematic=True, useGravity=False)
    car.add("BoxCollider", size=[1.8, 1.4, 4.0], center=[0.0, 0.7, 0.0])
    tyres = [car.child("Tyre%d" % i, position=[x, 0.35, z])
             for i, (x, z) in enumerate([(-0.9, 1.4), (0.9, 1.4), (-0.9, -1.4), (0.9, -1.4)])]
    new_tyre = car.child("NewTyre", active=False, position=[-0.9, 0.35, 1.4])
    car_break = sound(car, "CarBreak", "car_brake", False, loop=False)
    wolf = sound(road, "WolfHowl", "wolf_howl", True)
    stopper = trigger_volume(road, "CarStopper", (0.0, 1.0, 12.0), (4.0, 2.0, 1.0))
    stopper.add("stoper", Tyres=[t.path for t in tyres], NewTyre=new_tyre.path, Car=car.path,
                CarBreak=car_break.path, wolfsound=wolf.path)


def build_cage_detector(house):
    cage = find_below(house, "cage")
    if cage is None:
        holder = house.child("Cage", position=[6.0, 0.0, 6.0])  # companion point 2
        cage = holder.child("cage", position=[0.0, 0.75, 0.0])
        cage.add("BoxCollider", size=[1.5, 1.5, 1.5])
        holder.child("door", position=[0.0, 0.75, -0.75])
    detector = trigger_volume(cage.parent, "CageDetector", (0.0, 0.5, 0.0), (1.2, 1.0, 1.2))
    detector.add("cagedetection", CageCollider=cage.path)


def hand_doors_to_interaction(scene, doors_by_house):
    """The interaction controller locks and unlocks the houses' doors by list."""
    stack = list(scene.roots)
    while stack:
        obj = stack.pop()
        stack.extend(obj.children)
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
        build_drawers(root, n)
        if n in CABINET_HOUSES:
            build_cabinet(root)
    build_spawner(scene)
    build_inventory(scene)
    build_ambient(scene)
    hand_doors_to_interaction(scene, doors_by_house)
