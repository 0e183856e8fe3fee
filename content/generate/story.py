"""The story of each house: the rooms' furniture, the things the interaction
rules look for (by these exact names and tags), the back doors with their
locks, and the objects the story actions show and hide.

Runs after furnishing.py (doors, drawers, cabinets, dealt objects) and before
visuals.py. Room positions are in the room's frame (houses.py): local +x
towards the hall, -x the outer wall. `INTERACT_REFS` names, for each world
reference of the interaction controller, the objects made here;
`wire_interact` hands them to every controller in the scene; gameplay.py
calls it once every module has made its objects.
"""

import flow_ui
import houses
import models
import props
from scene_lib import UI
from furnishing import cage_bars, furnish_rooms, item, rect, room_of, solid, sound, standing_box, table, pose_animator, level_root

OUTER = -2.35       # the face of a room's outer wall, in the room's frame
HALL_SIDE = 2.425   # the face of its hall wall

HEATER_LAMPS = ["HeaterLampOff", "HeaterLampOn"]  # shown while off, while on

INTERACT_REFS = {
    # Level 1: the sink, the way out.
    "ScreamSound": "/Level1/Kitchen/ScreamSound",
    "sinkBloodParticle": "/Level1/Kitchen/SinkBlood",
    "FirstHouseOut": "/Level1/BackDoor/FirstHouseOut",
    # Level 3: heater, burning letter.
    "heaterLights": ["/Level3/LivingRoom/" + lamp for lamp in HEATER_LAMPS],
    "HeaterOn": "/Level3/LivingRoom/HeaterOn",
    "ButtonSound": "/Level3/LivingRoom/ButtonSound",
    "letterClone": "/Level3/LivingRoom/BurningLetter",
    "letterFullPannel": "/Canvas/LetterFullPanel",
    # Level 4: the cage and the dog.
    "heaterLights4": ["/Level4/BackRoom/" + lamp for lamp in HEATER_LAMPS],
    "cageDoor4": "/Level4/BackRoom/Cage/door",
    "dog4": "/Level4/BackRoom/Dog",
    "DogClone": "/Level4/BackRoom/Cage/DogClone",
    "cover": "/Level4/BackRoom/Cage/Cover",
    "meat4": "/Level4/BackRoom/Cage/MeatInCage",
    "boneKey": "/Level4/BackRoom/BoneKey",
    "extraDogPoint": "/Level4/Hall/ExtraDogPoint",
    # Level 5 and the cemetery: the girl's body.
    "purifyBody": "/Level5/Chapel/PurifyingBody",
    "purifiedBody": "/Level5/Chapel/PurifiedBody",
    "purifyBar": "/Canvas/PurifyBarFrame/PurifyBar",
    "purifiedBody71": "/Level7/Graveyard/PurifiedBody71",
    "buryBody": "/Level7/Graveyard/Grave/BuriedBody",
    # The end of a house.
    "CompletePanel": "/Canvas/HouseCompletePanel",
    "DummyDoor1": "/Level1/BackDoor/DummyDoor1",
    "DummyDoor2": "/Level2/BackDoor/DummyDoor2",
    "DummyDoor3": "/Level3/CellarDoor/DummyDoor3",
    "AnimatedDoor1": "/Level1/BackDoor/AnimatedDoor1",
    "AnimatedDoor2": "/Level2/BackDoor/AnimatedDoor2",
    "AnimatedDoor3": "/Level3/CellarDoor/AnimatedDoor3",
    "doors1": ["/Level1/Doors/EntranceDoorLeft", "/Level1/Doors/EntranceDoorRight"],
    **{"doors%d" % n: ["/Level%d/Doors/EntranceDoor" % n] for n in range(2, 7)},
    # Sounds of every house; the trap's blood is each character's own (sequences.py).
    "DoorCloseSound": "/HouseSounds/DoorCloseSound",
    "AfterDoorCloseSound": "/HouseSounds/AfterDoorCloseSound",
    "WalkingSound": "/HouseSounds/WalkingSound",
}

BACK_DOOR_NAMES = {3: "CellarDoor", 4: "GarageBackDoor"}

# What the final panel says after the houses that end on it.
FINAL_WORDS = {
    5: "Her body is purified, and the house lets you go.\nHer ghost waits at the gate of the next house.",
    6: "Her mother kept this photo all these years.\nThe ghost turns towards the cemetery.",
    7: "She rests beside her mother's photo at last.\nThe houses are quiet, and the road is yours.",
}


# Furniture -----------------------------------------------------------------------

def bed(room, z):
    """Against the outer wall, head first; returns the middle of the mattress."""
    return props.bed(room, "Bed", (OUTER + 1.0, z))


def counter(room, length=2.0):
    """Cupboards under a worktop along the outer wall, more hung above it."""
    props.counter(room, "Counter", (OUTER + 0.3, 0.0), length)
    props.wall_cupboards(room, "WallCupboards", (OUTER + 0.175, 0.0), length)
    return OUTER + 0.3, 0.9


def open_box(holder, width, length, height, wall, bottom):
    """A bottom and four sides, open at the top, standing on the holder's origin."""
    solid(holder, "Bottom", (0, bottom / 2, 0), (width, bottom, length))
    for name, x, z, size in (("SideNear", -width / 2 + wall / 2, 0, (wall, height, length)),
                             ("SideFar", width / 2 - wall / 2, 0, (wall, height, length)),
                             ("EndLeft", 0, -length / 2 + wall / 2, (width, height, wall)),
                             ("EndRight", 0, length / 2 - wall / 2, (width, height, wall))):
        solid(holder, name, (x, height / 2, z), size)


def tub(room, z):
    """A hollow tub along the outer wall."""
    holder = room.child("Tub", position=[OUTER + 0.42, 0, z])
    open_box(holder, 0.8, 1.7, 0.55, 0.06, 0.06)
    props.tub_parts(holder, 1.7, 0.8, 0.55)
    return holder


def fireplace(room, z, width=1.4):
    """A stone surround with a black fire opening and a mantelpiece on top."""
    depth, height = 0.5, 1.1
    body = props.hull(room, "Fireplace", (OUTER + depth / 2, height / 2, z), (depth, height, width))
    props.part(body, "Surround", (-0.02, -0.03, 0), (depth - 0.04, height - 0.06, width - 0.1), props.STONE)
    props.part(body, "Mantel", (0.03, height / 2 - 0.03, 0), (depth + 0.06, 0.06, width + 0.1), props.DARK_WOOD)
    props.part(body, "Opening", (depth / 2 - 0.035, -0.22, 0), (0.01, 0.55, 0.7), props.BLACK_IRON)
    props.part(body, "Hearth", (depth / 2 + 0.1, -height / 2 + 0.02, 0), (0.3, 0.04, width), props.STONE)
    # The chimney breast up to the ceiling, shallow enough to leave the mantel free.
    breast = houses.CEILING - height
    props.part(body, "ChimneyBreast", (-depth / 2 + 0.075, height / 2 + breast / 2, 0), (0.15, breast, width - 0.3),
               props.STONE)
    return OUTER + 0.2, height


def wall_switch(room, name, z):
    """A switch on the hall wall at hand height, beside the doorway."""
    return solid(room, name, (HALL_SIDE - 0.025, 1.3, z), (0.05, 0.2, 0.15))


def lamp(parent, name, position, color, intensity, active=True):
    obj = parent.child(name, position=list(position), active=active)
    obj.add("Light", type="Point", color=color, intensity=intensity, range=4.0)
    return obj


def flame(parent, position, size, intensity):
    """A fire that shows in the dark: a glowing orange body with its light."""
    lamp(parent, "Flame", position, [1.0, 0.5, 0.15, 1.0], intensity)
    fire = parent.child("Fire", position=[position[0], round(position[1] - size[1] / 2, 3), position[2]])
    fire.add("MeshRenderer", shape="Sphere", size=list(size),
             material={"color": [1.0, 0.45, 0.1, 1.0], "emissive": [1.0, 0.4, 0.05, 1.0]})


def heater_lamps(room, z):
    lamp(room, HEATER_LAMPS[0], (HALL_SIDE - 0.3, 2.3, z), [0.5, 0.1, 0.1, 1.0], 0.4)
    lamp(room, HEATER_LAMPS[1], (HALL_SIDE - 0.3, 2.3, z), [1.0, 0.55, 0.2, 1.0], 1.6, active=False)
    # The wall light both shine from, facing into the room; it casts no shadow.
    models.dress(room, "wall_light", (0.25, 0.5, 0.23), at=(HALL_SIDE - 0.125, 1.95, z), yaw=180.0,
                 name="HeaterWallLight", material={"emissive": [0.12, 0.07, 0.04, 1.0]})


# The girl's body: a figure lying down, drained of colour (waxen plaster over
# its clothes and skin) and lit a little so that it shows in the dark. It
# fills a coffin's width and stays under its lid.
FIGURE_SIZE = (1.6, 0.26, 0.6)
PALE = {"color": [0.86, 0.87, 0.9, 1.0], "emissive": [0.05, 0.055, 0.065, 1.0], "picture": "plaster"}


def body(parent, name, position, length_along="x", active=True, figure=True):
    size = (1.6, 0.25, 0.45) if length_along == "x" else (0.45, 0.25, 1.6)
    obj = parent.child(name, position=[round(v, 3) for v in position], active=active)
    standing_box(obj, size)
    if figure:
        long, high, wide = FIGURE_SIZE
        drawn = (long, high, wide) if length_along == "x" else (wide, high, long)
        # The model lies along its own x: a quarter turn lays it along z.
        obj.drawn_by_parts = models.dress(obj, "lying_figure", drawn, yaw=0.0 if length_along == "x" else 90.0,
                                          material=PALE)
    return obj


def dry_kitchen(room):
    counter(room, 1.6)


# Pieces whose place the story fixes, besides those it needs: the rest of a
# room comes from the room kit (furnishing.py). Only houses 1 and 2 have a
# sink: elsewhere it would ask for a water bottle that is not there.
DRESSING = {
    2: [("Bedroom", bed, -0.9), ("Bathroom", tub, 0.9)],
    3: [("Kitchen", dry_kitchen), ("Bedroom", bed, 0.9), ("Bathroom", tub, 0.5)],
    4: [("Bedroom", bed, 0.9)],
    5: [("Kitchen", dry_kitchen), ("Bathroom", tub, -0.9)],
    6: [("Kitchen", dry_kitchen), ("Bedroom", bed, 0.9), ("Bathroom", tub, 0.5)],
}


def dress(scene, n):
    for room, piece, *where in DRESSING.get(n, []):
        piece(room_of(scene, n, room), *where)


# Back doors and locks -------------------------------------------------------------

def back_door(level, n):
    """The door out at the back: shut, with the lock on its house side. In
    houses 1 to 3 the lock's opening swaps the shut leaf for an open one."""
    hinge, _ = houses.back_door(n)
    holder = level.child(BACK_DOOR_NAMES.get(n, "BackDoor"), position=hinge)
    width = houses.INNER_DOORWAY
    leaf = (width, 2.2, 0.06)
    if n <= 3:
        solid(holder, "AnimatedDoor%d" % n, (0, 1.1, 0), leaf)
        solid(holder, "DummyDoor%d" % n, (-width / 2 + 0.03, 1.1, width / 2), leaf,
              rotation=[0, 90, 0], active=False)
    else:
        solid(holder, "Leaf", (0, 1.1, 0), leaf)
    solid(holder, "Lock", (0.35, 1.05, -0.07), (0.1, 0.16, 0.08))
    return holder


# The houses ------------------------------------------------------------------------

def kitchen(room):
    """The counter along the outer wall with the sink on it; returns where its top is."""
    x, top = counter(room)
    size = (0.5, 0.12, 0.6)
    props.basin_parts(props.hull(room, "Sink", (x, top + 0.06, 0.4), size), size)
    return x, top


def house1(scene, level):
    x, top = kitchen(room_of(scene, 1, "Kitchen"))
    kitchen_room = room_of(scene, 1, "Kitchen")
    item(kitchen_room, "water_can", (x + 0.05, top, -0.6))
    blood = kitchen_room.child("SinkBlood", position=[x, top + 0.15, 0.4])
    blood.add("ParticleSystem", playOnAwake=False, loop=False, duration=6.0, rate=30.0, lifetime=1.2,
              speed=0.6, spread=15.0, gravity=9.8, color=[0.5, 0.0, 0.0, 1.0])
    sound(kitchen_room, "ScreamSound", "scream", False, loop=False)
    bedroom = room_of(scene, 1, "Bedroom")
    bed(bedroom, 0.9)
    top = props.cupboard(bedroom, "BedsideTable", (-2.1, -0.25), (0.45, 0.45), 0.55)
    item(bedroom, "OriginalKey", top)
    bathroom = room_of(scene, 1, "Bathroom")
    tub(bathroom, 0.5)
    skeleton = bathroom.child("Skeleton", tag="Skeleton", position=[OUTER + 0.42, 0.06, 0.5])
    standing_box(skeleton, (0.4, 0.2, 1.3))
    door = back_door(level, 1)
    sound(door, "FirstHouseOut", "door_open", False, loop=False)


def house2(scene, level):
    room = room_of(scene, 2, "Kitchen")
    x, top = kitchen(room)
    item(room, "water_can", (x + 0.05, top, -0.6))
    hall = room_of(scene, 2, "Hall")
    top = props.cupboard(hall, "HallCupboard", (-houses.HALL + 0.25, 2.5), (0.35, 1.3), 1.0, doors=2)
    item(hall, "OriginalKey", top)
    back_door(level, 2)


def house3(scene, level):
    living = room_of(scene, 3, "LivingRoom")
    fireplace(living, 0.0)
    bin_at = (OUTER + 0.4, 0.0, 1.2)
    props.dustbin_parts(props.hull(living, "Dustbin", (bin_at[0], 0.25, bin_at[2]), (0.35, 0.5, 0.35)),
                        (0.35, 0.5, 0.35))
    vent = props.hull(living, "HeaterPipe", (OUTER + 0.02, 0.6, -1.4), (0.04, 0.5, 0.6))
    props.radiator(vent, "Radiator", (-0.02, 0.0), width=0.6, y=-0.6, solid_body=False)
    wall_switch(living, "Heater", -1.2)
    heater_lamps(living, -1.2)
    sound(living, "ButtonSound", "button_click", False, loop=False, position=[HALL_SIDE - 0.1, 1.3, -1.2])
    glow = lamp(living, "HeaterOn", (OUTER + 0.7, 0.5, 0.0), [1.0, 0.5, 0.2, 1.0], 1.2, active=False)
    glow.add("AudioSource", clip="fire_crackle", loop=True, playOnAwake=True)
    burning = living.child("BurningLetter", position=[bin_at[0], 0.5, bin_at[2]], active=False)
    standing_box(burning, (0.3, 0.02, 0.22))
    flame(burning, (0, 0.3, 0), (0.22, 0.3, 0.16), 1.0)
    back_door(level, 3)


def house4(scene, level):
    kitchen_room = room_of(scene, 4, "Kitchen")
    counter(kitchen_room)
    top = table(kitchen_room, "KitchenTable", (0.6, -1.2), (1.0, 0.8), 0.75)
    item(kitchen_room, "Meat", top)
    props.chair(kitchen_room, "Chair", (0.6, -0.55), yaw=90.0)
    back = room_of(scene, 4, "BackRoom")
    wall_switch(back, "Heater", -1.2)
    heater_lamps(back, -1.2)
    props.radiator(back, "Radiator", (OUTER, -1.0), width=0.8)
    cage = back.find("Cage")
    burning = body(cage, "DogClone", (0, 0, 0), length_along="z", active=False, figure=False)
    flame(burning, (0, 0.6, 0), (0.35, 0.5, 1.2), 2.0)
    solid(cage, "Cover", (0, 1.66, 0), (1.7, 0.02, 1.7), active=False)
    meat = cage.child("MeatInCage", position=[0.3, 0, 0.3], active=False)
    standing_box(meat, (0.3, 0.1, 0.2))
    # Stands in for the companion until it walks here itself.
    dog = back.child("Dog", position=[1.0, 0, 1.4])
    dog.add("Rigidbody", isKinematic=True, useGravity=False)
    standing_box(dog.child("polySurface1"), (0.3, 0.55, 0.8))
    room_of(scene, 4, "Hall").child("ExtraDogPoint", position=[0.0, 0, -2.0])
    garage = room_of(scene, 4, "Garage")
    tool_box(garage)
    back_door(level, 4)


def tool_box(garage):
    """On the workbench: an open box with the key on its bottom, under a cover."""
    x, top = OUTER + 0.3, 0.9
    table(garage, "Workbench", (x, -0.6), (0.6, 1.4), top)
    box = garage.child("ToolBox", position=[x + 0.05, top, -0.6])
    length, width, height = 0.55, 0.35, 0.1
    open_box(box, width, length, height, 0.02, 0.02)
    cover = solid(box, "tool_box_Cover", (0, height + 0.015, 0), (width + 0.02, 0.03, length + 0.02))
    props.part(cover, "Handle", (0, 0.035, 0), (0.025, 0.04, 0.2), props.BLACK_IRON)
    item(box, "OriginalKey", (0, 0.02, 0))


def house5(scene, level):
    back = room_of(scene, 5, "BackBedroom")
    top = bed(back, 0.9)
    body(back, "GirlBodyZombie1", top)
    chapel = room_of(scene, 5, "Chapel")
    coffin_at = (-1.2, 0.0, 0.0)
    coffin = chapel.child("Coffin", position=list(coffin_at))
    standing_box(coffin, (2.0, 0.6, 0.7))
    coffin_parts(coffin, (2.0, 0.6, 0.7))
    body(chapel, "PurifyingBody", (coffin_at[0], 0.6, 0), active=False)
    body(chapel, "PurifiedBody", (coffin_at[0], 0.6, 0), active=False)
    top = props.cupboard(chapel, "Altar", (OUTER + 0.25, -1.8), (0.5, 1.0), 0.9, material=props.DARK_WOOD)
    item(chapel, "OriginalKey", top)
    for i, z in enumerate((-0.4, 0.4)):
        props.candle(chapel, "AltarCandle%d" % i, (OUTER + 0.2, top[1], top[2] + z))
    back_door(level, 5)


def house6(scene, level):
    living = room_of(scene, 6, "LivingRoom")
    x, top = fireplace(living, -0.3)
    item(living, "Photo", (x, top, -0.3), rotation=[0, 90, 0])
    back_door(level, 6)


def cemetery(scene, level):
    shed = room_of(scene, 7, "Shed")
    shed.position = [-8.0, 0.0, 8.0]
    half, wall = 1.5, 0.15
    houses.wall(shed, "ShedWalls", "z", half, -half, half, [(0.0, houses.INNER_DOORWAY, "door")], wall)
    houses.wall(shed, "ShedBack", "z", -half, -half, half, [], wall)
    for name, z in (("ShedSouth", -half), ("ShedNorth", half)):
        houses.wall(shed, name, "x", z, -half, half, [], wall)
    solid(shed, "ShedRoof", (0, houses.CEILING + 0.05, 0), (2 * half + 0.3, 0.1, 2 * half + 0.3))
    yard = room_of(scene, 7, "Graveyard")
    for i, (x, z) in enumerate((x, z) for x in (-6.0, -3.0, 0.0) for z in (-5.0, -1.0, 3.0)):
        headstone(yard, "Headstone%d" % (i + 1), (x, z))
    headstone(yard, "HerHeadstone", (4.0, 4.6))
    item(yard, "Photo", (4.0, 0.9, 4.6))
    grave = yard.child("Grave", position=[4.0, 0.0, 2.0])
    for name, x, z, size in (("KerbWest", -0.55, 0, (0.1, 0.15, 2.4)), ("KerbEast", 0.55, 0, (0.1, 0.15, 2.4)),
                             ("KerbSouth", 0, -1.15, (1.2, 0.15, 0.1))):
        solid(grave, name, (x, 0.075, z), size)
    props.part(grave, "Earth", (0, 0.004, 0.05), (1.3, 1.0, 2.5), props.visuals.EARTH, "Plane")
    props.part(grave, "Mound", (-1.25, 0.0, 0.1), (0.9, 0.7, 2.0), props.visuals.EARTH, "Sphere")
    end = grave.child("coffinEnd")
    standing_box(end, (0.7, 0.35, 2.0))
    coffin_parts(end, (0.7, 0.35, 2.0))
    body(grave, "BuriedBody", (0, 0.35, 0), length_along="z", active=False)
    lid = grave.child("coffinLid", position=[1.2, 0.0, 0.0])
    standing_box(lid, (0.72, 0.05, 2.0))
    pose_animator(lid, [("Opened", 0.1, {"position": [1.2, 0.0, 0.0]}),
                        ("Closed", 1.0, {"position": [0.0, 0.62, 0.0]})],
                  [("Close", "Closed"), ("Open", "Opened")], default="Opened")
    top = table(yard, "Bier", (3.5, -9.0), (0.8, 2.0), 0.7)
    body(yard, "PurifiedBody71", top, length_along="z")
    for name, x in (("GateLeft", -houses.FENCE_GAP), ("GateRight", houses.FENCE_GAP)):
        leaf = props.hull(yard, name, (x, 1.0, -houses.CEMETERY_HALF[1] + 1.0), (0.1, 2.0, 2.0))
        cage_bars(leaf.child("Bars", rotation=[0, 90, 0]), "y", 2.0, 2.0, pitch=0.16)


def coffin_parts(coffin, size):
    """Boards round a coffin whose collider stands centred on its origin's
    floor (a standing box), lined dark inside, with brass handles."""
    coffin.drawn_by_parts = True
    w, h, l = size
    props.part(coffin, "Floorboard", (0, 0.02, 0), (w, 0.04, l), props.DARK_WOOD)
    for i, x in enumerate((-w / 2 + 0.025, w / 2 - 0.025)):
        props.part(coffin, "Side%d" % i, (x, h / 2, 0), (0.05, h, l), props.DARK_WOOD)
    for i, z in enumerate((-l / 2 + 0.025, l / 2 - 0.025)):
        props.part(coffin, "End%d" % i, (0, h / 2, z), (w, h, 0.05), props.DARK_WOOD)
    props.part(coffin, "Lining", (0, h - 0.005, 0), (w - 0.1, 0.01, l - 0.1), props.BLANKET)
    # Two brass handles on each long side.
    along_x = w > l
    for i, t in enumerate((-1 / 3, 1 / 3)):
        for k, sign in enumerate((-1, 1)):
            at = (t * w, h * 0.55, sign * (l / 2 + 0.02)) if along_x else (sign * (w / 2 + 0.02), h * 0.55, t * l)
            size = (0.18, 0.03, 0.03) if along_x else (0.03, 0.03, 0.18)
            props.part(coffin, "Handle%d_%d" % (i, k), at, size, props.METAL)


def headstone(yard, name, xz):
    """A slab with a rounded top on a plinth; its collider is the whole stone."""
    stone = props.hull(yard, name, (xz[0], 0.45, xz[1]), (0.6, 0.9, 0.15))
    props.part(stone, "Slab", (0, -0.15, 0), (0.6, 0.6, 0.15), props.STONE)
    props.part(stone, "Crown", (0, 0.15, 0), (0.6, 0.15, 0.6), props.STONE, "Cylinder", rotation=[90, 0, 0])
    props.part(stone, "Plinth", (0, -0.42, 0), (0.75, 0.06, 0.3), props.STONE)


def ui_panels(scene):
    canvas = scene.find("/Canvas")
    # The letter holds the screen until the player has read it and closes it.
    letter = canvas.child("LetterFullPanel", layer=UI, active=False)
    letter.add("Image", color=[0.85, 0.8, 0.68, 0.95])
    letter.add("Modal")
    letter.add("PanelSwitch")
    letter.child("LetterText", layer=UI).add(
        "Text", text="My girl was never mine to keep.\nShe lies where the dog was fed, and the key "
                     "rests with the dead.\nBurn this, and go on.", color=[0.1, 0.08, 0.05, 1.0])
    flow_ui.button(letter, "Close", "Close", flow_ui.binding(letter.path, "PanelSwitch", "Hide"))
    # A strip above the instruction line, the bar filling it from the left.
    frame = canvas.child("PurifyBarFrame", layer=UI, active=False)
    rect(frame, (0.5, 0), (0.5, 0), (0.5, 0), (0, 190), (900, 48))
    frame.add("Image", color=[0.1, 0.1, 0.1, 0.8])
    bar = frame.child("PurifyBar", layer=UI)
    rect(bar, (0, 0), (1, 1), (0.5, 0.5), (0, 0), (-12, -12))
    bar.add("Image", type="Filled", fillAmount=0.0, color=[0.9, 0.9, 1.0, 1.0])


def house_sounds(scene):
    sounds = scene.root("HouseSounds")
    for name, clip, loop in (("DoorCloseSound", "door_slam", False), ("AfterDoorCloseSound", "heartbeat", True),
                             ("WalkingSound", "footsteps", True)):
        sound(sounds, name, clip, False, loop=loop)


def wire_interact(scene):
    """Every interaction controller in the scene gets the story's objects;
    fields already set keep their value."""
    for obj in scene.objects():
        interact = obj.component("Interact")
        if interact is None:
            continue
        for field, ref in INTERACT_REFS.items():
            interact.setdefault(field, ref)


def _check_refs(scene):
    for field, ref in INTERACT_REFS.items():
        for path in ref if isinstance(ref, list) else [ref]:
            if scene.find(path) is None:
                raise SystemExit("story: %s names %s, which is not in the scene" % (field, path))


def final_words(scene):
    levels = scene.find("/GameController").component("GameController")["Levels"]
    for house, words in FINAL_WORDS.items():
        levels[house - 1]["FinalWords"] = words


def build(scene):
    for n, make in enumerate((house1, house2, house3, house4, house5, house6, cemetery), start=1):
        make(scene, level_root(scene, n))
        dress(scene, n)
    furnish_rooms(scene)  # the rest of each room, round what the story placed
    ui_panels(scene)
    final_words(scene)
    house_sounds(scene)
    _check_refs(scene)
