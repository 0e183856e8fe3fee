"""How the gameplay scene looks: a pass over the finished scene that only
adds what is missing.

- Solid box colliders without a renderer get a box of the same size and
  place, in a material chosen by the object's tags and names (floorboards,
  wallpaper inside and plaster outside, wooden doors and furniture, rusty
  metal, cloth, earth; small things to pick up glow faintly). The surfaces
  are the tiling pictures of textures.py, laid over the world.
- Kitchens and bathrooms get a tiled floor over the boards.
- Colliders of props drawn by their parts (props.py) get no box of their own.
- Bare scaled leaves (a door leaf, a gate side) are drawn as unit boxes.
- Each house (a root with a "Floor" child) gets a few dim point lights, the
  back one on a failing circuit that flickers, and a yard of grass around it.
- Each house hums with its room tone and the wind blows round it, low
  under the story's sounds.
- Fires glow: each "Flame" light gets a flame to see and flickers, the
  heater's light a glowing grate in the fireplace.
- Each player gets a camera with the torch on its view object.
- UI objects without a RectTransform get one for a 1920 x 1080 reference
  canvas: screens and panels fill their canvas (hidden panels of buttons
  over a dark backdrop), their widgets stack in a column down the middle, captions fill their buttons, and a few well-known
  names (timer, instructions, messages, the HUD, skip) take their usual
  corners. A `position` on a UI object becomes its rectangle's offset from the centre.
"""

import math

import house_looks
import models

from scene_lib import UI

REFERENCE = (1920.0, 1080.0)

def surface(picture, tiling, color=(1.0, 1.0, 1.0, 1.0), emissive=None):
    """A material drawn with one of textures.py's pictures and its normal map,
    `tiling` metres to a repeat of the picture."""
    material = {"color": list(color), "picture": picture, "normalMap": picture + "_normal", "tiling": tiling}
    if emissive is not None:
        material["emissive"] = list(emissive)
    return material


def flat(color, emissive=None):
    return {"color": list(color), "emissive": list(emissive or [0.0, 0.0, 0.0, 1.0])}


WOOD = surface("wood", 0.9, (0.8, 0.74, 0.7, 1.0))
CLOTH = surface("cloth", 0.5)
RUST = surface("rust", 1.2)
EARTH = surface("earth", 2.0)
GRASS = surface("grass", 2.5)
FLOORBOARDS = surface("floorboards", 1.6)
WALLPAPER = surface("wallpaper", 1.4, (1.1, 1.1, 1.1, 1.0))
PLASTER = surface("plaster", 2.0)
TILES = surface("tiles", 1.2)
# The prop kit's own: few pictures, so its parts batch with the rooms'.
DARK_WOOD = surface("wood", 0.9, (0.45, 0.36, 0.3, 1.0))
LINEN = flat([0.72, 0.7, 0.64, 1.0])
BLANKET = surface("cloth", 0.5, (0.55, 0.45, 0.5, 1.0))
STONE = surface("plaster", 1.0, (0.55, 0.56, 0.6, 1.0))
PORCELAIN = flat([0.86, 0.86, 0.82, 1.0])
METAL = flat([0.5, 0.52, 0.56, 1.0])
BLACK_IRON = flat([0.12, 0.12, 0.13, 1.0])
PAINT = flat([0.22, 0.3, 0.36, 1.0])
# Night glass: faint, with a cold glow of its own, so the windows read
# without a light of their own (the renderer keeps only the nearest eight).
GLASS = {"color": [0.35, 0.45, 0.7, 0.28], "emissive": [0.05, 0.08, 0.18, 1.0]}

# Whole names or tags that are a surface of their own (a "Bed", not the "Bedroom").
NAMED = {"bed": CLOTH, "sofa": CLOTH, "seat": CLOTH, "dress": CLOTH, "sink": PORCELAIN, "tub": PORCELAIN}
# (words in a name or tag, material); the first match wins.
MATERIALS = [
    (("door",), WOOD),
    (("toolbox", "tool_box"), flat([0.45, 0.08, 0.06, 1.0])),  # red enamel, before "box" takes it for wood
    (("drawer", "openable", "chest", "cabinet", "coffin", "box", "table", "desk", "shelf", "shelves", "bench",
      "cupboard", "counter", "fence", "post", "bookshelf", "workbench", "bier", "swing"), WOOD),
    (("cage",), surface("rust", 1.2, (1.0, 1.0, 1.0, 0.45))),  # see the dog through the bars
    (("gate", "lock", "heater", "pipe", "dustbin"), RUST),
    (("car", "tyre"), flat([0.25, 0.06, 0.05, 1.0])),
    (("grave", "road"), EARTH),
    (("floor", "ground"), FLOORBOARDS),
    (("ceiling", "roof"), PLASTER),
    (("wall",), WALLPAPER),
    (("pickable", "letter", "key", "purs", "id_", "perfume", "shovel", "bottle", "meat", "photo", "candle",
      "lantern"), flat([0.8, 0.74, 0.6, 1.0], [0.06, 0.05, 0.03, 1.0])),
]
DEFAULT_MATERIAL = flat([0.5, 0.48, 0.45, 1.0])
OUTER_WALLS = ("WallSouth", "WallNorth", "WallWest", "WallEast")  # plaster, seen from the yard too
CEMETERY_ROOT = "Level7"
TILED_ROOMS = ("Kitchen", "Bathroom")
ROOM_INSIDE = 4.8  # the floor of a 5 m room between its walls

# A house's lights: where over its floor (fractions of the half extents) and how bright.
HOUSE_LIGHTS = [(-0.5, 0.5), (0.5, 0.5), (0.0, -0.4)]
LIGHT_HEIGHT, CEILING = 2.6, 2.8
FITTING_SIZE = (0.35, 0.08, 0.35)
FITTING = {"color": [0.9, 0.85, 0.75, 1.0], "emissive": [0.5, 0.38, 0.22, 1.0]}  # glows as if lit
LIGHT = {"color": [1.0, 0.72, 0.45, 1.0], "intensity": 1.6, "range": 10.0, "shadows": True}  # the one lighting the player most casts shadows
# The player's view: a strong narrow torch, and a blue-black night whose fog
# swallows the far rooms and the far end of the yard.
NIGHT = [0.012, 0.014, 0.03, 1.0]
CAMERA = {"fogDensity": 0.05, "fogColor": NIGHT, "clearColor": NIGHT, "ambientColor": [0.035, 0.04, 0.06, 1.0],
          "torch": {"enabled": True, "intensity": 2.8, "range": 18.0, "spotAngle": 55.0}}

YARD = 10.0  # ground beyond the walls, on every side

# Brightness steps of a LightFlicker: 'a' dark, 'm' the lamp's own light.
FAILING_LAMP = {"pattern": "mmmmmmmmmmmmmmmmmmmmmmamamammmmmmmmmmmmmmmmmmmmmmmmmmajmmmmmm", "stepsPerSecond": 12.0}
FIRE = {"pattern": "mnpmlkmonpqmlnmkmnolmnpm", "stepsPerSecond": 14.0}
FLAME = {"color": [1.0, 0.55, 0.2, 1.0], "emissive": [1.4, 0.6, 0.15, 1.0]}
# (clip, volume) of the sounds every house plays while it is the one played.
AMBIENCE = [("wind", 0.22), ("room_tone", 0.18)]
GRATE = {"color": [0.3, 0.1, 0.05, 1.0], "emissive": [1.0, 0.35, 0.08, 1.0]}

CONTROLS = ("Button", "Slider", "Dropdown")
COLUMN_GAP = 30.0
BUTTONS_ONLY_OFFSET = -300.0
BACKDROP = [0.0, 0.0, 0.0, 0.75]
LABEL_WIDTH = 1400.0


def is_solid_box(obj):
    box = obj.component("BoxCollider")
    return box is not None and not box.get("isTrigger", False)


def _has(obj, *types):
    return any(obj.component(t) is not None for t in types)


def _words(obj):
    """Names and tags of the object and its ancestors, nearest first."""
    at = obj
    while at is not None:
        yield at.name.lower()
        if at.tag:
            yield at.tag.lower()
        at = at.parent


# ---- the 3D view ----------------------------------------------------------

def _material(obj):
    if obj.name == "Floor" and obj.parent is not None and obj.parent.name == CEMETERY_ROOT:
        return dict(GRASS)
    if obj.parent is not None and obj.parent.name in OUTER_WALLS:
        return dict(PLASTER)
    for word in _words(obj):
        if word in NAMED:
            return dict(NAMED[word])
        for keys, material in MATERIALS:
            if any(k in word for k in keys):
                return dict(material)
    return dict(DEFAULT_MATERIAL)


def offset_box(size, center):
    """A box as triangles, for a collider whose centre is off its object."""
    hx, hy, hz = (s / 2 for s in size)
    cx, cy, cz = center
    vertices = [[cx + sx * hx, cy + sy * hy, cz + sz * hz]
                for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
    # Corner index = 4*x + 2*y + z; two triangles per face, wound outwards.
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    indices = []
    for a, b, c, d in faces:
        indices += [a, b, c, a, c, d]
    return vertices, indices


def _add_renderers(scene):
    for obj in scene.objects():
        if _has(obj, "MeshRenderer", "Canvas") or obj.layer == UI or getattr(obj, "drawn_by_parts", False):
            continue
        if is_solid_box(obj):
            box = obj.component("BoxCollider")
            size = box.get("size", [1.0, 1.0, 1.0])
            center = box.get("center", [0.0, 0.0, 0.0])
            if any(center):
                vertices, indices = offset_box(size, center)
                obj.add("MeshRenderer", shape="Mesh", vertices=vertices, indices=indices, material=_material(obj))
            else:
                obj.add("MeshRenderer", shape="Box", size=list(size), material=_material(obj))
        elif obj.scale is not None and not obj.components and not obj.children:
            obj.add("MeshRenderer", shape="Box", material=_material(obj))


def _houses(scene):
    """(root, half extents of its floor) of every root standing on a "Floor"."""
    for root in scene.roots:
        floor = root.find("Floor")
        box = floor.component("BoxCollider") if floor is not None else None
        if box is not None:
            size = box.get("size", [1, 1, 1])
            yield root, size[0] / 2, size[2] / 2


def _add_house_lights(scene):
    for root, half_x, half_z in _houses(scene):
        if root.find("Lights") is not None:
            continue
        lights = root.child("Lights")
        for i, (fx, fz) in enumerate(HOUSE_LIGHTS):
            lamp = lights.child("Lamp%d" % (i + 1), position=[round(fx * half_x, 2), LIGHT_HEIGHT, round(fz * half_z, 2)])
            lamp.add("Light", type="Point", **LIGHT)
            look = house_looks.look_of(root)  # none over the graveyard, whose lights hang in the open
            if look is not None and lamp.name not in look.get("bare", ()):
                _add_fitting(lamp, LIGHT_HEIGHT, look["lamp"])
        lamp.add("LightFlicker", **FAILING_LAMP)


def _add_fitting(lamp, height, glow):
    """The lamp a ceiling light hangs in. It sits above the bulb, so that the
    light's shadows fall only on the ceiling."""
    depth = FITTING_SIZE[1]
    models.dress(lamp, "ceiling_lamp", FITTING_SIZE, at=(0, round(CEILING - height - depth, 3), 0), name="Fitting",
                 material=dict(FITTING, emissive=list(glow) + [1.0]))


# Woodwork painted in a house's own colour: its windows, doors and fence.
TRIM_WORDS = ("window", "fence", "frame", "door")


def _glows(material):
    return any(material.get("emissive", [0.0])[:3])


def _restyle(obj, material, look):
    """A house's own surfaces in place of the family home's."""
    picture = material.get("picture")
    if picture == "wallpaper" or picture == "floorboards":
        wanted = look["wallpaper"] if picture == "wallpaper" else look["floor"]
        material.update(picture=wanted, normalMap=wanted + "_normal")
        return
    if _glows(material) or "color" not in material:
        return
    words = list(_words(obj))
    if look["trim"] is not None and picture == "wood" and any(w.startswith(TRIM_WORDS) for w in words):
        material["color"] = list(look["trim"]) + material["color"][3:]
    elif obj.parent is not None and obj.parent.name in OUTER_WALLS:
        material["color"] = house_looks.tinted(material["color"], look["plaster"])
    else:
        material["color"] = house_looks.tinted(material["color"], look["age"])


def _add_house_looks(scene):
    for root in scene.roots:
        look = house_looks.look_of(root)
        if look is None:
            continue
        for obj in root.walk():
            renderer = obj.component("MeshRenderer")
            if renderer is not None:
                material = dict(renderer.get("material") or {})  # the kit shares its materials
                if "color" not in material and renderer.get("model"):
                    material["color"] = [1.0, 1.0, 1.0, 1.0]  # a model's own colours, aged
                _restyle(obj, material, look)
                renderer["material"] = material


def _add_fires(scene):
    for obj in scene.objects():
        if obj.component("Light") is None or obj.component("LightFlicker") is not None:
            continue
        if obj.name == "Flame":
            obj.add("LightFlicker", **FIRE)
            flame = obj.child("Fire", position=[0, -0.15, 0])
            flame.add("MeshRenderer", shape="Capsule", size=[0.12, 0.3, 0.12], material=dict(FLAME))
        elif obj.name == "HeaterOn":
            obj.add("LightFlicker", **FIRE)
            # The light stands before the fireplace, whose face is 0.2 m towards the wall.
            grate = obj.child("Grate", position=[-0.19, -0.2, 0])
            grate.add("MeshRenderer", shape="Box", size=[0.03, 0.35, 0.9], material=dict(GRATE))


def _add_yards(scene):
    """Ground around each house, so that the way in from the entrance, the
    companion's first point and the enemies' spawn points stand on something."""
    for root, half_x, half_z in _houses(scene):
        if root.find("Yard") is not None:
            continue
        size = [2 * (half_x + YARD), 0.2, 2 * (half_z + YARD)]
        yard = root.child("Yard", position=[0, -0.11, 0])  # just below the floor, which shows above it
        yard.add("BoxCollider", size=size)
        yard.add("MeshRenderer", shape="Box", size=size, material=dict(GRASS))


def _add_ambience(scene):
    for root, _, _ in _houses(scene):
        if root.find("Ambience") is not None:
            continue
        ambience = root.child("Ambience", position=[0, 1.5, 0])
        indoors = root.find("Ceiling") is not None
        for clip, volume in AMBIENCE:
            if clip == "room_tone" and not indoors:
                continue
            ambience.child(clip.title().replace("_", "")).add("AudioSource", clip=clip, loop=True, volume=volume)


def _add_tiled_floors(scene):
    """Tiles laid over the boards of kitchens and bathrooms, just above them."""
    for root, _, _ in _houses(scene):
        for name in TILED_ROOMS:
            room = root.find(name)
            if room is None or room.find("TiledFloor") is not None:
                continue
            tiles = room.child("TiledFloor", position=[0, 0.004, 0])
            tiles.add("MeshRenderer", shape="Plane", size=[ROOM_INSIDE, 1.0, ROOM_INSIDE], material=dict(TILES))


def _add_player_cameras(scene):
    for obj in scene.objects():
        controller = obj.component("FirstPersonController")
        if obj.tag != "Player" and controller is None:
            continue
        view_path = (controller or {}).get("cameraObject")
        view = scene.find(view_path) if view_path else obj.find("Camera")
        if view is None:
            view = obj.child("Camera", position=[0, 1.6, 0])
        if view.component("Camera") is None:
            view.add("Camera", **CAMERA)


# ---- the canvases ---------------------------------------------------------

def _text_of(obj):
    text = obj.component("Text")
    return text if text is not None else next(
        (c.component("Text") for c in obj.children if c.component("Text") is not None), None)


def _label_height(text, width=LABEL_WIDTH):
    size = float(text.get("fontSize", 36))
    per_line = max(1, int(width / (size * 0.55)))
    lines = sum(max(1, math.ceil(len(p) / per_line)) for p in text.get("text", "").split("\n"))
    return lines * size * 1.3 + 20


def _rect(obj, anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pivot=(0.5, 0.5), at=(0, 0), size=(100, 100)):
    obj.rect(anchor_min, anchor_max, pivot, [round(v, 1) for v in at], [round(v, 1) for v in size])


def _fill(obj):
    _rect(obj, (0, 0), (1, 1), size=(0, 0))


# Well-known names and where they go: (anchor, pivot, offset, size).
CORNERS = [
    # Down from the inventory bar: the clock, the tutorial's band
    # (flow_ui.py), the messages; the hints along the bottom.
    ("timer", ((0.5, 1), (0.5, 1), (0, -132), (360, 70))),
    ("message", ((0.5, 1), (0.5, 1), (0, -290), (1400, 80))),
    ("popup", ((0.5, 1), (0.5, 1), (0, -290), (1400, 80))),
    ("instruction", ((0.5, 0), (0.5, 0), (0, 40), (1100, 110))),
    ("follow", ((0.5, 0), (0.5, 0), (0, 160), (1100, 80))),
    ("skip", ((1, 0), (1, 0), (-40, 40), (260, 100))),
]


def _corner(obj):
    name = obj.name.lower()
    return next((place for key, place in CORNERS if key in name), None)


def _size_of(obj):
    """The size a widget or a group of them takes in a column."""
    if _has(obj, *CONTROLS):
        text = _text_of(obj)
        short = text is not None and len(text.get("text", "")) <= 2
        return (120.0, 120.0) if short else (420.0, 100.0)
    if _has(obj, "Text"):
        return (LABEL_WIDTH, _label_height(obj.component("Text")))
    if _has(obj, "Image") and not obj.children:
        return (200.0, 200.0)
    sizes = [_size_of(c) for c in obj.children if c.component("RectTransform") is None]
    if not sizes:
        return (100.0, 100.0)
    return (max(w for w, _ in sizes), sum(h for _, h in sizes) + COLUMN_GAP * (len(sizes) - 1))


def _is_container(obj):
    return not _has(obj, "Text", *CONTROLS)


def _holds_controls(obj):
    return any(_has(o, *CONTROLS) for o in obj.walk() if o is not obj)


def _is_dialog(obj):
    """A hidden panel of buttons without a picture of its own: it gets a dark
    backdrop so that it reads over the view and takes the taps meant for it."""
    return not obj.active and "hud" not in obj.name.lower() and not _has(obj, "Image") and _holds_controls(obj)


def _lay_out_children(obj, canvas_level):
    """Places the children of a canvas, panel or group that have no rectangle yet."""
    free = []
    hud = "hud" in obj.name.lower()
    for child in obj.children:
        if child.component("RectTransform") is not None or child.component("Canvas") is not None:
            continue
        corner = _corner(child)
        if _has(obj, *CONTROLS):
            _fill(child)  # a caption or a button's own picture
        elif len(obj.children) == 1 and not canvas_level and _is_container(obj) and _has(child, "Text"):
            _fill(child)  # a lone label fills its group, whatever its name
        elif corner is not None:
            anchor, pivot, at, size = corner
            _rect(child, anchor, anchor, pivot, at, size)
        elif child.position is not None and any(child.position[:2]):
            _rect(child, at=child.position[:2], size=_size_of(child))
            child.position = None  # now the rectangle's; the transform's offset stays free for animations
        elif canvas_level and _is_container(child):
            _fill(child)  # a screen or panel of its own
            if _is_dialog(child):
                child.add("Image", color=BACKDROP)
        else:
            free.append(child)
    if hud:
        _row_top_right(free)
    else:
        _column(free)


def _row_top_right(items):
    x = -40.0
    for item in items:
        w, h = _size_of(item)
        _rect(item, (1, 1), (1, 1), (1, 1), (x, -40), (w, h))
        x -= w + COLUMN_GAP


def _column(items):
    """Stacked down the middle; a column of buttons alone keeps to the lower
    part, leaving the middle to the panel that shows with it."""
    sizes = [_size_of(i) for i in items]
    total = sum(h for _, h in sizes) + COLUMN_GAP * max(0, len(items) - 1)
    only_controls = items and all(_has(i, *CONTROLS) for i in items)
    y = total / 2 + (BUTTONS_ONLY_OFFSET if only_controls else 0.0)
    for item, (w, h) in zip(items, sizes):
        _rect(item, at=(0, y - h / 2), size=(w, h))
        y -= h + COLUMN_GAP


def _lay_out(obj, canvas_level):
    _lay_out_children(obj, canvas_level)
    for child in obj.children:
        if child.component("Canvas") is None:
            _lay_out(child, False)


def _add_rect_transforms(scene):
    for obj in scene.objects():
        if obj.component("Canvas") is not None:
            _lay_out(obj, True)


def build(scene):
    _add_renderers(scene)
    _add_yards(scene)
    _add_tiled_floors(scene)
    _add_ambience(scene)
    _add_house_lights(scene)
    _add_fires(scene)
    _add_house_looks(scene)
    _add_player_cameras(scene)
    _add_rect_transforms(scene)
