"""What sets each house apart to the eye: its wallpaper and floors, the
colour of its plaster and woodwork outside, its lamps, and how old, dusty
and broken its furniture is. House 1 is a lived-in family home; each later
house is older and more neglected; house 7 is the cemetery.

A look's `plaster` and `age` multiply the kit's colours (outside walls, and
everything else that does not glow); `trim` paints the window frames, doors
and fence; `lamp` is the glow of its ceiling lamps; `models` names the
library models a house takes in place of the family home's, `clutter` how
many kinds of junk lie about its rooms, and `bare` the lights whose lamp is
gone.
"""

import re

WHITE = (1.0, 1.0, 1.0)

LOOKS = {
    1: {"wallpaper": "wallpaper", "floor": "floorboards", "plaster": WHITE, "trim": None, "age": WHITE,
        "lamp": (0.5, 0.38, 0.22), "models": {}, "clutter": 0},
    # A tidy older couple's: green damask, pale oak, white-painted woodwork.
    2: {"wallpaper": "wallpaper_damask", "floor": "floorboards_pale", "plaster": (0.95, 0.9, 0.78),
        "trim": (0.86, 0.84, 0.8), "age": (0.95, 0.92, 0.86), "lamp": (0.55, 0.45, 0.3),
        "models": {"chair": "antique_chair"}, "clutter": 0},
    # The cold house: grey-blue paper, bare grey boards, a weak bluish light.
    3: {"wallpaper": "wallpaper_faded", "floor": "floorboards_grey", "plaster": (0.78, 0.82, 0.9),
        "trim": (0.4, 0.46, 0.52), "age": (0.82, 0.84, 0.88), "lamp": (0.28, 0.32, 0.38),
        "models": {"table": "covered_table"}, "clutter": 1},
    # Kept for a dog: the old striped paper gone brown, dark boards, a chest for a table.
    4: {"wallpaper": "wallpaper", "floor": "floorboards_dark", "plaster": (0.9, 0.75, 0.55),
        "trim": (0.36, 0.18, 0.12), "age": (0.78, 0.72, 0.66), "lamp": (0.42, 0.3, 0.15),
        "models": {"bed": "iron_bed", "coffee_table": "chest"}, "clutter": 1},
    # The old house with a chapel: dust sheets over the tables, an iron bed.
    5: {"wallpaper": "wallpaper_faded", "floor": "floorboards_dark", "plaster": (0.62, 0.6, 0.58),
        "trim": (0.24, 0.24, 0.21), "age": (0.66, 0.64, 0.6), "lamp": (0.3, 0.2, 0.1),
        "models": {"bed": "iron_bed", "chair": "antique_chair", "table": "covered_table"}, "clutter": 2},
    # Her own home, long shut: the dustiest, the dimmest, a lamp gone.
    6: {"wallpaper": "wallpaper_faded", "floor": "floorboards_grey", "plaster": (0.55, 0.52, 0.5),
        "trim": (0.17, 0.16, 0.15), "age": (0.58, 0.56, 0.54), "lamp": (0.22, 0.14, 0.08),
        "models": {"bed": "iron_bed", "chair": "antique_chair", "table": "covered_table", "coffee_table": "chest"},
        "clutter": 3, "bare": {"Lamp2"}},
}

_LEVEL = re.compile(r"Level(\d+)$")


def house_of(obj):
    """The number of the house an object stands in, else None."""
    while obj.parent is not None:
        obj = obj.parent
    found = _LEVEL.match(obj.name)
    return int(found.group(1)) if found else None


def look_of(obj):
    """The look of the house an object stands in; None outside the houses."""
    house = house_of(obj)
    return LOOKS.get(house) if house is not None else None


def model_for(obj, key):
    """The library model a piece of the house takes for `key`."""
    look = look_of(obj)
    return look["models"].get(key, key) if look else key


def tinted(color, tint):
    return [round(color[i] * tint[i], 4) for i in range(3)] + list(color[3:])
