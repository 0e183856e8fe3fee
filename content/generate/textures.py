"""The surfaces of the houses: small tiling pictures of floorboards and
wallpaper (a few kinds of each, one a house), plaster, tiles, wood, rust, cloth, earth and grass, each with a
normal map ("<name>_normal") taken from the height it is drawn with.

A surface is a function of a point of the unit square (y down) that returns
(r, g, b) in 0..1 and a height in 0..1; everything it uses repeats over the
square, so the picture tiles without seams. pictures.py writes them.
"""
import math
import random

import backdrops

SIZE = 128
BUMP = 2.5  # how steep the normal maps make a unit of height over a pixel


def _lattice(cells, seed):
    rng = random.Random(seed)
    return [[rng.random() for _ in range(cells)] for _ in range(cells)]


class Noise:
    """Value noise that repeats over the unit square, in a few octaves."""

    def __init__(self, cells, seed, octaves=3):
        self.layers = [(cells * 2 ** o, _lattice(cells * 2 ** o, seed * 31 + o), 0.5 ** o) for o in range(octaves)]
        self.total = sum(w for _, _, w in self.layers)

    def __call__(self, x, y):
        value = 0.0
        for cells, grid, weight in self.layers:
            fx, fy = x * cells, y * cells
            ix, iy = math.floor(fx), math.floor(fy)
            tx, ty = fx - ix, fy - iy
            tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
            x0, x1, y0, y1 = ix % cells, (ix + 1) % cells, iy % cells, (iy + 1) % cells
            top = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * tx
            low = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * tx
            value += (top + (low - top) * ty) * weight
        return value / self.total


_mix, _smooth = backdrops._mix, backdrops._smooth


def _hash(*values):
    h = math.sin(sum(v * k for v, k in zip(values, (12.9898, 78.233, 37.719)))) * 43758.5453
    return h - math.floor(h)


def _groove(distance, width):
    """1 in the middle of a joint of this half width, 0 away from it."""
    return 1.0 - _smooth(0.0, width, distance)


def _stained(colour, stain, x, y, strength=0.55):
    """Damp marks: brown blotches where the low noise runs high."""
    s = _smooth(0.62, 0.8, stain(x, y))
    return _mix(colour, (colour[0] * 0.55, colour[1] * 0.45, colour[2] * 0.3), s * strength)


def floorboards(base=(0.36, 0.23, 0.13), boards=4, stained=0.4):
    grain, stain = Noise(4, 1, 4), Noise(2, 2, 2)

    def paint(x, y):
        row = math.floor(y * boards)
        v = y * boards - row
        shift = _hash(row, 1)  # where this board's ends meet the next one's
        u = (x + shift) % 1.0
        plank = math.floor(u * 2)
        tone = 0.8 + 0.35 * _hash(row, plank)
        g = grain(u * 0.25 + 0.5 * plank, v * 0.25 + row * 0.25)
        streak = 0.5 + 0.5 * math.sin((v * 9 + g * 6) * math.pi)
        board = tuple(v * tone for v in base)
        c = _mix(board, (board[0] * 0.6, board[1] * 0.55, board[2] * 0.5), streak * 0.5 + g * 0.3)
        joint = max(_groove(min(v, 1 - v), 0.05), _groove(min(u * 2 % 1, 1 - u * 2 % 1) * 0.5, 0.02))
        c = _mix(c, (0.05, 0.035, 0.02), joint)
        return _stained(c, stain, x, y, stained), 0.6 - 0.5 * joint + 0.05 * streak

    return paint


def wallpaper(ground=(0.46, 0.42, 0.3), stripes=(0.36, 0.4, 0.3), flowers=(0.6, 0.3, 0.22), repeats=8,
              stained=0.8):
    fade, stain = Noise(3, 3, 3), Noise(2, 4, 3)

    def paint(x, y):
        stripe = 0.5 + 0.5 * math.cos(x * repeats * 2 * math.pi)
        cx, cy = (x * repeats) % 1 - 0.5, (y * repeats) % 1 - 0.5
        flower = _groove(abs(math.hypot(cx, cy * 0.7) - 0.25), 0.08) * (1 - stripe)
        base = _mix(ground, stripes, stripe * 0.5)
        c = _mix(base, flowers, flower)
        c = _mix(c, (0.3, 0.28, 0.22), fade(x, y) * 0.5)
        # Water has run down from the ceiling: stains that grow towards the top.
        return _stained(c, stain, x, y * 0.5, stained), 0.5 + 0.08 * flower

    return paint


def plaster():
    mottle, stain, crack, reach = Noise(6, 5, 4), Noise(2, 6, 3), Noise(3, 7, 3), Noise(2, 18, 2)

    def paint(x, y):
        m = mottle(x, y)
        c = _mix((0.62, 0.6, 0.55), (0.5, 0.48, 0.44), m)
        # Hairline cracks, only in a few places.
        cracked = _groove(abs(crack(x, y) - 0.5), 0.006) * _smooth(0.55, 0.7, reach(x, y))
        c = _mix(c, (0.3, 0.28, 0.25), cracked * 0.7)
        return _stained(c, stain, x, y, 0.7), 0.5 + 0.15 * m - 0.15 * cracked

    return paint


def tiles():
    dirt, stain = Noise(8, 8, 3), Noise(2, 9, 2)
    count = 4

    def paint(x, y):
        tx, ty = x * count, y * count
        i, j = math.floor(tx), math.floor(ty)
        edge = min(tx - i, 1 - (tx - i), ty - j, 1 - (ty - j))
        grout = _groove(edge, 0.06)
        odd = (i + j) % 2
        base = _mix((0.72, 0.74, 0.7), (0.3, 0.42, 0.4), odd * 0.8)
        base = _mix(base, (0.5, 0.5, 0.45), 0.25 * _hash(i, j))
        c = _mix(base, (0.2, 0.18, 0.14), grout * (0.7 + 0.3 * dirt(x, y)))
        return _stained(c, stain, x, y, 0.5), 0.6 - 0.5 * grout

    return paint


def wood():
    grain = Noise(3, 10, 4)

    def paint(x, y):
        g = grain(x * 0.5, y * 2)
        rings = 0.5 + 0.5 * math.sin((y * 6 + g * 4) * 2 * math.pi)
        c = _mix((0.4, 0.26, 0.15), (0.26, 0.16, 0.09), rings * 0.6 + g * 0.4)
        return c, 0.5 + 0.1 * rings

    return paint


def rust():
    flake, pits = Noise(6, 11, 4), Noise(16, 12, 2)

    def paint(x, y):
        f, p = flake(x, y), pits(x, y)
        c = _mix((0.32, 0.3, 0.3), (0.45, 0.22, 0.09), _smooth(0.35, 0.6, f))
        c = _mix(c, (0.22, 0.1, 0.04), _smooth(0.6, 0.8, p))
        return c, 0.5 + 0.3 * f - 0.3 * _smooth(0.6, 0.8, p)

    return paint


def cloth():
    wear = Noise(4, 13, 3)
    threads = 32

    def paint(x, y):
        warp = 0.5 + 0.5 * math.sin(x * threads * 2 * math.pi)
        weft = 0.5 + 0.5 * math.sin(y * threads * 2 * math.pi)
        over = warp if (math.floor(x * threads) + math.floor(y * threads)) % 2 else weft
        c = _mix((0.42, 0.12, 0.1), (0.25, 0.07, 0.07), over * 0.5 + wear(x, y) * 0.5)
        return c, 0.3 + 0.5 * over

    return paint


def earth():
    clods, stones = Noise(5, 14, 4), Noise(24, 15, 1)

    def paint(x, y):
        c = _mix((0.2, 0.14, 0.09), (0.1, 0.07, 0.05), clods(x, y))
        stone = _smooth(0.8, 0.84, stones(x, y))
        c = _mix(c, (0.33, 0.3, 0.27), stone)
        return c, 0.4 * clods(x, y) + 0.5 * stone

    return paint


def grass():
    patches, blades = Noise(3, 16, 3), Noise(24, 17, 2)

    def paint(x, y):
        p, b = patches(x, y), blades(x, y)
        c = _mix((0.09, 0.14, 0.05), (0.16, 0.2, 0.07), b)
        c = _mix(c, (0.18, 0.13, 0.08), _smooth(0.55, 0.75, p))  # worn to the earth
        return c, b

    return paint


SURFACES = {
    "floorboards": floorboards,
    "floorboards_pale": lambda: floorboards((0.58, 0.45, 0.3), boards=5, stained=0.2),
    "floorboards_grey": lambda: floorboards((0.3, 0.28, 0.26), boards=3, stained=0.6),
    "floorboards_dark": lambda: floorboards((0.22, 0.13, 0.07), boards=6, stained=0.7),
    "wallpaper": wallpaper,
    # Deep green damask with gold, in a larger repeat.
    "wallpaper_damask": lambda: wallpaper((0.2, 0.3, 0.22), (0.16, 0.24, 0.18), (0.62, 0.52, 0.28), repeats=4,
                                          stained=0.5),
    # Grey-blue paper gone pale, badly water-stained.
    "wallpaper_faded": lambda: wallpaper((0.5, 0.53, 0.56), (0.44, 0.47, 0.52), (0.35, 0.38, 0.45), repeats=6,
                                         stained=1.0),
    "plaster": plaster,
    "tiles": tiles,
    "wood": wood,
    "rust": rust,
    "cloth": cloth,
    "earth": earth,
    "grass": grass,
}


def _byte(v):
    return max(0, min(255, round(v * 255)))


def _normals(heights):
    """A tangent-space normal map of a height field that wraps round."""
    n = len(heights)
    rows = []
    for j in range(n):
        row = []
        for i in range(n):
            dx = (heights[j][(i + 1) % n] - heights[j][i - 1]) * BUMP
            dy = (heights[(j + 1) % n][i] - heights[j - 1][i]) * BUMP
            # The first row is loaded as v = 0, so rows run along +v.
            nx, ny, nz = -dx, -dy, 1.0
            length = math.sqrt(nx * nx + ny * ny + nz * nz)
            row.append((_byte(0.5 + 0.5 * nx / length), _byte(0.5 + 0.5 * ny / length), _byte(0.5 + 0.5 * nz / length),
                        255))
        rows.append(row)
    return rows


def pictures():
    """(name, rows of RGBA bytes) of every surface and its normal map."""
    for name, surface in SURFACES.items():
        paint = surface()
        colours, heights = [], []
        for j in range(SIZE):
            crow, hrow = [], []
            for i in range(SIZE):
                c, h = paint((i + 0.5) / SIZE, (j + 0.5) / SIZE)
                crow.append(tuple(_byte(v) for v in c) + (255,))
                hrow.append(h)
            colours.append(crow)
            heights.append(hrow)
        yield name, colours
        yield name + "_normal", _normals(heights)
