"""The prop kit: furniture and fittings built from the renderer's shapes.

A piece stands on its origin with its back towards local -x (the wall it
stands against) and its width along z. What the player bumps into, aims at
and walks round is a few plain colliders ("hulls", drawn by nothing); what
the player sees are parts without colliders, in a handful of materials so
that the renderer draws many of them at once, or an imported model filling
the piece's box where the library has one. Pieces return the middle of
their top where something can be put on them.
"""

import models
import visuals
from visuals import BLACK_IRON, BLANKET, DARK_WOOD, LINEN, METAL, PAINT, PORCELAIN, STONE, WOOD, CLOTH, RUST

LEG = 0.05


def _r(values):
    return [round(v, 3) for v in values]


def solid(parent, name, position, size, **kw):
    obj = parent.child(name, position=_r(position), **kw)
    obj.add("BoxCollider", size=_r(size))
    return obj


def hull(parent, name, position, size, **kw):
    """A collider that the piece's parts draw."""
    obj = solid(parent, name, position, size, **kw)
    obj.drawn_by_parts = True
    return obj


def part(parent, name, at, size, material, shape="Box", rotation=None):
    obj = parent.child(name, position=_r(at), rotation=rotation)
    obj.add("MeshRenderer", shape=shape, size=_r(size), material=dict(material))
    return obj


def piece(parent, name, xz, yaw=0.0, y=0.0):
    return parent.child(name, position=_r([xz[0], y, xz[1]]), rotation=[0, yaw, 0] if yaw else None)


def block(holder, size, name="Hull"):
    """The piece's bulk as one collider standing on its origin."""
    return hull(holder, name, (0, size[1] / 2, 0), size)


def legs(holder, footprint, height, material=WOOD, inset=0.04, thick=LEG, round_legs=False):
    dx, dz = footprint[0] / 2 - inset - thick / 2, footprint[1] / 2 - inset - thick / 2
    shape = "Cylinder" if round_legs else "Box"
    for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        part(holder, "Leg%d" % i, (sx * dx, height / 2, sz * dz), (thick, height, thick), material, shape)


def knob(holder, name, at):
    # A box: at this size a ball looks the same and costs fifty times the triangles.
    part(holder, name, at, (0.03, 0.03, 0.03), METAL)


# Tables, chairs, seats ---------------------------------------------------------------

def table_parts(holder, footprint, height, material=WOOD, top=0.04):
    part(holder, "Top", (0, height - top / 2, 0), (footprint[0], top, footprint[1]), material)
    legs(holder, footprint, height - top, material)
    part(holder, "Apron", (0, height - top - 0.05, 0), (footprint[0] - 0.1, 0.08, footprint[1] - 0.1), material)


def table(parent, name, xz, footprint, height, yaw=0.0, material=WOOD):
    """A table on four legs; its collider is its whole bulk, so nothing is
    put under it and the view ray stops at its top."""
    holder = piece(parent, name, xz, yaw)
    block(holder, (footprint[0], height, footprint[1]))
    # Low tables are coffee tables.
    key = "coffee_table" if height < 0.6 else "table"
    if not models.dress(holder, key, (footprint[0], height, footprint[1])):
        table_parts(holder, footprint, height, material)
    return [xz[0], height, xz[1]]


def cupboard(parent, name, xz, footprint, height, yaw=0.0, doors=1, material=WOOD, top_material=None, drawers=0):
    """A closed carcass with doors (or rows of drawer fronts) on its face:
    bedside tables, sideboards, counters, chests of drawers."""
    holder = piece(parent, name, xz, yaw)
    depth, width = footprint
    block(holder, (depth, height, width))
    if _dress_cupboard(holder, depth, width, height, drawers, material):
        return [xz[0], height, xz[1]]
    part(holder, "Carcass", (-0.01, (height - 0.03) / 2 + 0.03, 0), (depth - 0.02, height - 0.07, width - 0.02), material)
    part(holder, "Plinth", (0, 0.03, 0), (depth - 0.06, 0.06, width - 0.06), DARK_WOOD)
    part(holder, "Top", (0, height - 0.02, 0), (depth + 0.02, 0.04, width + 0.02), top_material or material)
    if drawers:
        _drawer_fronts(holder, depth, width, height, drawers)
        return [xz[0], height, xz[1]]
    pitch = width / doors
    for i in range(doors):
        z = -width / 2 + pitch * (i + 0.5)
        part(holder, "Front%d" % i, (depth / 2 - 0.005, height / 2 + 0.02, z), (0.02, height - 0.16, pitch - 0.04),
             DARK_WOOD)
        knob(holder, "Knob%d" % i, (depth / 2 + 0.015, height - 0.15, z + pitch / 2 - 0.08))
    return [xz[0], height, xz[1]]


def _dress_cupboard(holder, depth, width, height, drawers, material):
    """Chests of drawers and bedside tables as models; kitchen counters as a
    row of unit models, one for each 0.6 m or so."""
    if drawers:
        return models.dress(holder, "chest_of_drawers" if drawers > 1 else "bedside_table", (depth, height, width))
    if material is PAINT and "kitchen_cabinet" in models.MODELS:
        units = max(1, int(round(width / 0.6)))
        pitch = width / units
        for i in range(units):
            models.dress(holder, "kitchen_cabinet", (depth, height, pitch), at=(0, 0, -width / 2 + pitch * (i + 0.5)),
                         name="Unit%d" % i)
        return True
    return False


def _drawer_fronts(holder, depth, width, height, rows):
    pitch = (height - 0.1) / rows
    for i in range(rows):
        y = 0.07 + pitch * (i + 0.5)
        part(holder, "Drawer%d" % i, (depth / 2 - 0.005, y, 0), (0.02, pitch - 0.03, width - 0.05), DARK_WOOD)
        for k, z in enumerate((-width / 4, width / 4)):
            knob(holder, "Knob%d_%d" % (i, k), (depth / 2 + 0.015, y, z))


def chair(parent, name, xz, yaw=0.0):
    """Its back at local -x: turn it with `yaw` to face its table."""
    holder = piece(parent, name, xz, yaw)
    seat, size = 0.46, 0.44
    block(holder, (size, seat, size))
    if models.dress(holder, "chair", (size, 1.0, size)):
        return
    part(holder, "Seat", (0, seat - 0.025, 0), (size, 0.05, size), WOOD)
    legs(holder, (size, size), seat - 0.05, DARK_WOOD, inset=0.02, thick=0.04)
    part(holder, "Back", (-size / 2 + 0.02, seat + 0.26, 0), (0.04, 0.45, size), WOOD)
    for i, z in enumerate((-size / 2 + 0.04, size / 2 - 0.04)):
        part(holder, "Stile%d" % i, (-size / 2 + 0.02, seat + 0.2, z), (0.04, 0.4, 0.04), DARK_WOOD)


def dining_set(parent, name, xz, footprint=(1.6, 0.9), chairs_per_side=2, yaw=0.0):
    """A table with chairs along its long sides (local x)."""
    holder = piece(parent, name, xz, yaw)
    table(holder, "Table", (0, 0), footprint, 0.75)
    pitch = footprint[0] / chairs_per_side
    for side, sign in (("Near", -1), ("Far", 1)):
        for i in range(chairs_per_side):
            x = -footprint[0] / 2 + pitch * (i + 0.5)
            chair(holder, "Chair%s%d" % (side, i), (x, sign * (footprint[1] / 2 + 0.2)), yaw=90.0 * sign)


def sofa(parent, name, xz, width=2.0, yaw=0.0, material=CLOTH):
    holder = piece(parent, name, xz, yaw)
    depth, seat = 0.9, 0.45
    block(holder, (depth, seat, width))
    if models.dress(holder, "sofa" if width > 1.2 else "armchair", (depth, 0.8, width)):
        return
    part(holder, "Base", (0.02, 0.2, 0), (depth - 0.04, 0.3, width - 0.3), material)
    cushions = 2 if width > 1.2 else 1
    pitch = (width - 0.3) / cushions
    for i in range(cushions):
        part(holder, "Cushion%d" % i, (0.08, 0.4, -width / 2 + 0.15 + pitch * (i + 0.5)),
             (depth - 0.2, 0.12, pitch - 0.02), material)
    part(holder, "Back", (-depth / 2 + 0.1, 0.6, 0), (0.2, 0.7, width), material)
    for i, z in enumerate((-width / 2 + 0.075, width / 2 - 0.075)):
        part(holder, "Arm%d" % i, (0, 0.32, z), (depth, 0.64, 0.15), material)
    for i, (x, z) in enumerate((x, z) for x in (-0.38, 0.38) for z in (-width / 2 + 0.06, width / 2 - 0.06)):
        part(holder, "Foot%d" % i, (x, 0.025, z), (0.05, 0.05, 0.05), DARK_WOOD)


def armchair(parent, name, xz, yaw=0.0):
    sofa(parent, name, xz, width=0.9, yaw=yaw, material=BLANKET)


def bench(parent, name, xz, length, yaw=0.0):
    """A pew or a garden bench: a seat and a back, on two slabs."""
    holder = piece(parent, name, xz, yaw)
    block(holder, (0.45, 0.45, length))
    part(holder, "Seat", (0, 0.43, 0), (0.42, 0.04, length), DARK_WOOD)
    part(holder, "Back", (-0.2, 0.75, 0), (0.04, 0.55, length), DARK_WOOD)
    for i, z in enumerate((-length / 2 + 0.1, length / 2 - 0.1)):
        part(holder, "Slab%d" % i, (0, 0.21, z), (0.4, 0.42, 0.05), DARK_WOOD)


# Beds and storage -----------------------------------------------------------------------

def bed(parent, name, xz, length=2.0, width=1.4, top=0.5, yaw=0.0):
    """Head against the wall at local -x; the mattress top is its top."""
    holder = piece(parent, name, xz, yaw)
    block(holder, (length, top, width))
    # The model's mattress lies at two thirds of its height.
    if models.dress(holder, "bed", (length, top / 0.68, width)):
        return [xz[0], top, xz[1]]
    part(holder, "Frame", (0, 0.2, 0), (length, 0.2, width), DARK_WOOD)
    legs(holder, (length, width), 0.12, DARK_WOOD, inset=0.0, thick=0.07)
    part(holder, "Mattress", (0.02, top - 0.1, 0), (length - 0.08, 0.2, width - 0.08), LINEN)
    part(holder, "Blanket", (0.3, top + 0.005, 0), (length - 0.65, 0.03, width - 0.04), BLANKET)
    part(holder, "BlanketFall", (length / 2 - 0.03, top - 0.12, 0), (0.03, 0.25, width - 0.04), BLANKET)
    part(holder, "Pillow", (-length / 2 + 0.22, top + 0.04, 0), (0.3, 0.1, width - 0.35), LINEN)
    part(holder, "Headboard", (-length / 2 - 0.03, 0.5, 0), (0.06, 1.0, width + 0.06), DARK_WOOD)
    part(holder, "Footboard", (length / 2 + 0.03, 0.3, 0), (0.06, 0.6, width + 0.06), DARK_WOOD)
    return [xz[0], top, xz[1]]


def shelves(parent, name, xz, width=1.2, height=1.8, depth=0.35, yaw=0.0, books=True):
    holder = piece(parent, name, xz, yaw)
    block(holder, (depth, height, width))
    if books and models.dress(holder, "bookcase", (depth, height, width)):
        return
    part(holder, "Back", (-depth / 2 + 0.01, height / 2, 0), (0.02, height, width), DARK_WOOD)
    for i, z in enumerate((-width / 2 + 0.015, width / 2 - 0.015)):
        part(holder, "Side%d" % i, (0, height / 2, z), (depth, height, 0.03), WOOD)
    boards = 4
    for i in range(boards + 1):
        y = 0.02 + (height - 0.04) * i / boards
        part(holder, "Board%d" % i, (0, y, 0), (depth, 0.03, width - 0.03), WOOD)
        if books and i < boards:
            _books(holder, i, y + 0.015, width, depth)


BOOK_COLOURS = [[0.35, 0.1, 0.08, 1.0], [0.12, 0.2, 0.14, 1.0], [0.5, 0.42, 0.3, 1.0], [0.15, 0.15, 0.25, 1.0]]


def _books(holder, row, y, width, depth):
    """A few runs of books to a shelf, each drawn as one block."""
    z = -width / 2 + 0.05
    k = row * 2
    while z < width / 2 - 0.2:
        k += 1
        run, tall = 0.12 + 0.06 * (k % 3), 0.2 + 0.03 * (k % 4)
        part(holder, "Books%d_%d" % (row, k), (0.0, y + tall / 2, z + run / 2), (depth - 0.08, tall, run),
             visuals.flat(BOOK_COLOURS[k % len(BOOK_COLOURS)]))
        z += run + (0.1 if k % 3 == 0 else 0.01)


def swing_door(holder, name, hinge, width, height, opens, hand=1):
    """A door on a vertical hinge, its leaf reaching along local z (+z for a
    `hand` of 1, -z for -1), shut; "Open" swings it out towards +x."""
    door = holder.child(name, position=_r(hinge))
    door.add("Animator",
             states=[{"name": pose, "duration": 0.5, "easing": "EaseInOut",
                      "poses": [{"part": "", "rotation": [0, angle, 0]}]}
                     for pose, angle in (("Closed", 0.0), ("Opened", hand * opens))],
             transitions=[{"to": "Opened", "trigger": "Open"}, {"to": "Closed", "trigger": "Close"}],
             defaultState="Closed")
    door.add("OpenCloseController", state="Closed")
    middle = hand * width / 2
    door.add("BoxCollider", size=_r([0.03, height, width]), center=_r([0, 0, middle]))
    door.drawn_by_parts = True
    part(door, "Panel", (0, 0, middle), (0.03, height, width), WOOD)
    part(door, "Inset", (0.016, 0, middle), (0.005, height - 0.2, width - 0.12), DARK_WOOD)
    knob(door, "Knob", (0.03, 0, hand * (width - 0.06)))
    return door


def wardrobe(parent, name, xz, width=1.1, height=2.0, depth=0.6, yaw=0.0):
    """Two doors that swing open on a rail with a coat hanging from it."""
    holder = piece(parent, name, xz, yaw)
    for part_name, at, size in (("Back", (-depth / 2 + 0.01, height / 2, 0), (0.02, height, width)),
                                ("SideLeft", (0, height / 2, -width / 2 + 0.01), (depth, height, 0.02)),
                                ("SideRight", (0, height / 2, width / 2 - 0.01), (depth, height, 0.02)),
                                ("Roof", (0, height - 0.01, 0), (depth, 0.02, width)),
                                ("Bottom", (0, 0.05, 0), (depth, 0.1, width))):
        hull(holder, part_name, at, size)
        part(holder, part_name + "Look", at, size, DARK_WOOD)
    part(holder, "Cornice", (0.01, height + 0.03, 0), (depth + 0.04, 0.06, width + 0.04), DARK_WOOD)
    part(holder, "Rail", (0, height - 0.25, 0), (0.025, width - 0.04, 0.025), METAL, "Cylinder", rotation=[90, 0, 0])
    part(holder, "Coat", (0, height - 0.75, -0.15), (0.4, 0.9, 0.12), BLANKET)
    leaf, at = width / 2 - 0.01, (depth / 2 + 0.015, height / 2 + 0.05)
    for hand in (1, -1):
        swing_door(holder, "CabinetDoor", (at[0], at[1], -hand * (width / 2 - 0.01)), leaf, height - 0.12, 100, hand)


# Kitchen and bathroom ----------------------------------------------------------------------

def tap(parent, name, at):
    """A pillar tap: a post and a spout pointing to local +x."""
    holder = parent.child(name, position=_r(at))
    part(holder, "Post", (0, 0.09, 0), (0.03, 0.18, 0.03), METAL, "Cylinder")
    part(holder, "Spout", (0.06, 0.17, 0), (0.02, 0.13, 0.02), METAL, "Cylinder", rotation=[0, 0, 90])
    part(holder, "Handle", (0, 0.19, 0), (0.06, 0.02, 0.06), METAL, "Cylinder")
    return holder


def basin_parts(sink, size):
    """A basin's rim and bowl drawn over the sink's collider, its tap behind."""
    w, h, d = size
    part(sink, "Rim", (0, 0, 0), (w, h, d), PORCELAIN)
    part(sink, "Bowl", (0.02, h / 2 + 0.001, 0), (w - 0.1, 0.002, d - 0.1), BLACK_IRON, "Plane")
    tap(sink, "Tap", (-w / 2 + 0.03, h / 2, 0))


def counter(parent, name, xz, length, sink_at=None):
    """Cupboards under a worktop along the wall; returns the top's middle."""
    top = cupboard(parent, name, xz, (0.6, length), 0.9, doors=max(1, int(round(length / 0.5))),
                   material=PAINT, top_material=STONE)
    return top


def wall_cupboards(parent, name, xz, length):
    """Hung high above a counter, over the window's head, clear of the view
    ray (no collider)."""
    holder = piece(parent, name, xz, y=2.15)
    part(holder, "Carcass", (0, 0.3, 0), (0.35, 0.6, length), PAINT)
    doors = max(1, int(round(length / 0.5)))
    pitch = length / doors
    for i in range(doors):
        z = -length / 2 + pitch * (i + 0.5)
        part(holder, "Front%d" % i, (0.18, 0.3, z), (0.01, 0.56, pitch - 0.03), PAINT)
        knob(holder, "Knob%d" % i, (0.19, 0.08, z + pitch / 2 - 0.06))


def stove(parent, name, xz, yaw=0.0):
    holder = piece(parent, name, xz, yaw)
    block(holder, (0.6, 0.9, 0.6))
    if models.dress(holder, "stove", (0.6, 0.9, 0.6)):
        return
    part(holder, "Body", (0, 0.45, 0), (0.6, 0.9, 0.6), PORCELAIN)
    part(holder, "OvenDoor", (0.305, 0.4, 0), (0.01, 0.45, 0.5), BLACK_IRON)
    part(holder, "Handle", (0.33, 0.66, 0), (0.02, 0.4, 0.02), METAL, "Cylinder", rotation=[90, 0, 0])
    for i, (x, z) in enumerate((x, z) for x in (-0.13, 0.13) for z in (-0.14, 0.14)):
        part(holder, "Ring%d" % i, (x, 0.905, z), (0.18, 0.012, 0.18), BLACK_IRON, "Cylinder")
        knob(holder, "Dial%d" % i, (0.31, 0.82, -0.2 + 0.13 * i))
    part(holder, "Pan", (0.1, 0.95, 0.14), (0.22, 0.08, 0.22), BLACK_IRON, "Cylinder")


def fridge(parent, name, xz, yaw=0.0):
    holder = piece(parent, name, xz, yaw)
    block(holder, (0.65, 1.75, 0.65))
    if models.dress(holder, "fridge", (0.65, 1.75, 0.65)):
        return
    part(holder, "Body", (0, 0.875, 0), (0.65, 1.75, 0.65), PORCELAIN)
    part(holder, "Split", (0.326, 1.15, 0), (0.005, 0.02, 0.63), METAL)
    part(holder, "Handle", (0.35, 1.3, 0.26), (0.025, 0.4, 0.025), METAL, "Cylinder")


def basin(parent, name, xz, yaw=0.0):
    """A wash basin on a pedestal, with a mirror above it."""
    holder = piece(parent, name, xz, yaw)
    block(holder, (0.45, 0.85, 0.55))
    if models.dress(holder, "washbasin", (0.45, 0.95, 0.55)):
        part(holder, "Mirror", (-0.2, 1.45, 0), (0.02, 0.6, 0.45), visuals.GLASS)
        part(holder, "MirrorFrame", (-0.215, 1.45, 0), (0.015, 0.66, 0.51), DARK_WOOD)
        return
    part(holder, "Pedestal", (0, 0.4, 0), (0.16, 0.8, 0.16), PORCELAIN, "Cylinder")
    basin_parts(holder.child("Bowl", position=[0, 0.8, 0]), (0.45, 0.12, 0.55))
    part(holder, "Mirror", (-0.2, 1.45, 0), (0.02, 0.6, 0.45), visuals.GLASS)
    part(holder, "MirrorFrame", (-0.215, 1.45, 0), (0.015, 0.66, 0.51), DARK_WOOD)


def toilet(parent, name, xz, yaw=0.0):
    holder = piece(parent, name, xz, yaw)
    block(holder, (0.65, 0.45, 0.4))
    if models.dress(holder, "toilet", (0.65, 0.8, 0.4)):
        return
    part(holder, "Tank", (-0.24, 0.65, 0), (0.18, 0.4, 0.42), PORCELAIN)
    part(holder, "Bowl", (0.05, 0.2, 0), (0.45, 0.4, 0.36), PORCELAIN, "Cylinder")
    part(holder, "Seat", (0.05, 0.42, 0), (0.47, 0.04, 0.38), PORCELAIN, "Cylinder")
    part(holder, "Hole", (0.07, 0.441, 0), (0.3, 0.002, 0.24), BLACK_IRON, "Cylinder")


def tub_parts(tub, length, width, height):
    """Feet and taps for a tub whose walls are colliders of their own."""
    for i, (x, z) in enumerate((x, z) for x in (-width / 2 + 0.08, width / 2 - 0.08)
                               for z in (-length / 2 + 0.12, length / 2 - 0.12)):
        part(tub, "Foot%d" % i, (x, -0.03, z), (0.08, 0.08, 0.08), METAL)
    tap(tub, "Tap", (0, height, length / 2 - 0.04)).rotation = [0, 90, 0]


# Heat, rubbish, tools --------------------------------------------------------------------

def radiator(parent, name, xz, width=0.9, yaw=0.0, y=0.0, solid_body=True):
    """Fins under a window or by a wall, with the pipes that feed it; with
    no body of its own where it dresses another collider."""
    holder = piece(parent, name, xz, yaw, y)
    if solid_body:
        hull(holder, "Hull", (0.06, 0.45, 0), (0.12, 0.8, width))
    if not models.dress(holder, "radiator", (0.12, 0.65, width), at=(0.06, 0.12, 0)):
        fins = int(width / 0.07)
        for i in range(fins):
            z = -width / 2 + 0.035 + 0.07 * i
            part(holder, "Fin%d" % i, (0.06, 0.45, z), (0.08, 0.55, 0.04), METAL)
        for i, y in enumerate((0.2, 0.7)):
            part(holder, "Header%d" % i, (0.06, y, 0), (0.04, width, 0.04), METAL, "Cylinder", rotation=[90, 0, 0])
    for i, z in enumerate((-width / 2 - 0.05, width / 2 + 0.05)):
        part(holder, "Pipe%d" % i, (0.03, 0.1 if i == 0 else 1.4, z), (0.03, 0.2 if i == 0 else 2.8, 0.03),
             RUST, "Cylinder")
    part(holder, "Feed", (0.03, 0.2, -width / 2 - 0.025), (0.03, 0.05, 0.03), RUST, "Cylinder",
         rotation=[90, 0, 0])


def dustbin_parts(obj, size):
    """A round metal bin with a rim, drawn over a collider of `size` standing centred on the object."""
    w, h, _ = size
    part(obj, "Can", (0, 0, 0), (w, h, w), METAL, "Cylinder")
    part(obj, "Rim", (0, h / 2 - 0.01, 0), (w + 0.03, 0.03, w + 0.03), METAL, "Cylinder")
    part(obj, "Dark", (0, h / 2 + 0.002, 0), (w - 0.02, 0.002, w - 0.02), BLACK_IRON, "Cylinder")


def crate(parent, name, xz, size=0.5, yaw=0.0, y=0.0):
    holder = piece(parent, name, xz, yaw, y)
    block(holder, (size, size, size))
    if models.dress(holder, "crate", (size, size, size)):
        return
    part(holder, "Box", (0, size / 2, 0), (size, size, size), WOOD)
    for i, y2 in enumerate((0.04, size - 0.04)):
        part(holder, "Slat%d" % i, (0, y2, 0), (size + 0.01, 0.05, size + 0.01), DARK_WOOD)


def clutter(parent, name, xz, key, size, yaw=0.0):
    """What lies about in a neglected house (a pile of boxes, logs): a model
    on one hull, or a plain box where the library has none."""
    holder = piece(parent, name, xz, yaw)
    block(holder, size)
    if not models.dress(holder, key, size):
        part(holder, "Box", (0, size[1] / 2, 0), size, WOOD)


def barrel(parent, name, xz):
    holder = piece(parent, name, xz)
    hull(holder, "Hull", (0, 0.45, 0), (0.55, 0.9, 0.55))
    if models.dress(holder, "barrel", (0.55, 0.9, 0.55)):
        return
    part(holder, "Body", (0, 0.45, 0), (0.55, 0.9, 0.55), WOOD, "Cylinder")
    for i, y in enumerate((0.12, 0.78)):
        part(holder, "Hoop%d" % i, (0, y, 0), (0.57, 0.05, 0.57), RUST, "Cylinder")


def rug(parent, name, xz, size, material=BLANKET):
    if _dress_rug(parent, name, xz, size):
        return
    part(parent, name, (xz[0], 0.006, xz[1]), (size[0], 1.0, size[1]), material, "Plane")


RUG_SHAPE = 1.4  # the rug model's length over its width


def _dress_rug(parent, name, xz, size):
    """A long runner is laid as a row of rugs, so that none stretches its pattern."""
    if "rug" not in models.MODELS:
        return False
    along_z = size[1] > size[0]
    short, long_side = min(size), max(size)
    count = max(1, int(round(long_side / (short * RUG_SHAPE))))
    pitch = long_side / count
    for i in range(count):
        offset = -long_side / 2 + pitch * (i + 0.5)
        at = (xz[0], 0.0, xz[1] + offset) if along_z else (xz[0] + offset, 0.0, xz[1])
        # Its length along x unturned; a quarter turn lays it along z.
        models.dress(parent, "rug", (short, 0.012, pitch) if along_z else (pitch, 0.012, short), at=at,
                     yaw=90.0 if along_z else 0.0, name=name if count == 1 else "%s%d" % (name, i))
    return True


def picture(parent, name, at, size, yaw=0.0):
    """A framed picture on the wall behind local -x."""
    holder = parent.child(name, position=_r(at), rotation=[0, yaw, 0] if yaw else None)
    part(holder, "Frame", (0, 0, 0), (0.03, size[1] + 0.08, size[0] + 0.08), DARK_WOOD)
    part(holder, "Canvas", (0.016, 0, 0), (0.003, size[1], size[0]), visuals.flat([0.2, 0.17, 0.13, 1.0]))


def candle(parent, name, at):
    holder = parent.child(name, position=_r(at))
    if models.dress(holder, "candle", (0.07, 0.22, 0.07)):
        part(holder, "Wick", (0, 0.235, 0), (0.02, 0.04, 0.02), visuals.FLAME, "Sphere")
        return
    part(holder, "Wax", (0, 0.1, 0), (0.05, 0.2, 0.05), PORCELAIN, "Cylinder")
    part(holder, "Wick", (0, 0.22, 0), (0.02, 0.04, 0.02), visuals.FLAME, "Sphere")


# Doorways and windows -------------------------------------------------------------------------

FRAME = 0.07


def door_frame(parent, name, at, along, width, height, thickness):
    """Jambs and a head round a doorway in a wall along x or z."""
    holder = parent.child(name, position=_r(at), rotation=[0, 90, 0] if along == "z" else None)
    deep = thickness + 0.04
    for i, x in enumerate((-width / 2, width / 2)):
        part(holder, "Jamb%d" % i, (x, height / 2, 0), (FRAME, height, deep), DARK_WOOD)
    part(holder, "Head", (0, height + FRAME / 2 - 0.02, 0), (width + FRAME, FRAME, deep), DARK_WOOD)


def window(parent, name, at, along, width, sill, lintel, thickness):
    """A frame, a cross of glazing bars and a pane of night glass that
    glows faintly with the moon."""
    holder = parent.child(name, position=_r(at), rotation=[0, 90, 0] if along == "z" else None)
    height, deep = lintel - sill, thickness + 0.04
    mid = sill + height / 2
    for i, x in enumerate((-width / 2, width / 2)):
        part(holder, "Jamb%d" % i, (x, mid, 0), (FRAME, height + FRAME, deep), DARK_WOOD)
    part(holder, "Head", (0, lintel, 0), (width + FRAME, FRAME, deep), DARK_WOOD)
    part(holder, "Sill", (0, sill, 0.0), (width + 0.15, 0.05, deep + 0.08), DARK_WOOD)
    part(holder, "BarUpright", (0, mid, 0), (0.035, height, 0.04), DARK_WOOD)
    part(holder, "BarAcross", (0, mid + 0.15, 0), (width, 0.035, 0.04), DARK_WOOD)
    part(holder, "Glass", (0, mid, 0), (width, height, 0.01), visuals.GLASS)


def fence_parts(run, length, height, post_pitch=2.5):
    """Posts and three rails along a run's local x, centred on it: few parts
    for the long way round a yard."""
    posts = max(1, int(round(length / post_pitch)))
    for i in range(posts + 1):
        x = -length / 2 + length * i / posts
        part(run, "Post%d" % i, (x, 0.05, 0), (0.1, height + 0.1, 0.1), DARK_WOOD)
    for i, y in enumerate((-height / 4, height / 8, height / 2 - 0.1)):
        part(run, "Rail%d" % i, (0, y, 0.05), (length, 0.1, 0.03), WOOD)
