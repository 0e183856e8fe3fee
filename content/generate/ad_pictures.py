"""The ad network's creatives: pictures of our other games for banners,
medium rectangles, full-screen ads and the cross-promotion button, drawn
from shapes like the icons. pictures.py writes them into pictures/ads."""
import math
import os

# Our other games: a colour scheme and a motif each.
GAMES = {
    "lanternline": ((24, 20, 40), (250, 190, 80), "lantern"),
    "quiet_orchard": ((18, 40, 24), (210, 60, 60), "apple"),
    "tideglass": ((10, 30, 60), (120, 210, 230), "wave"),
}

FORMATS = {  # name: (width, height)
    "banner": (320, 50),
    "medium": (300, 250),
    "fullscreen": (320, 180),
    "promo": (128, 128),
}


def _motif(kind, x, y):
    """Coverage of the game's motif at (x, y) in a unit square, y down."""
    if kind == "lantern":
        body = max(abs(x - 0.5) / 0.22, abs(y - 0.58) / 0.3) - 1.0
        handle = abs(math.hypot(x - 0.5, y - 0.28) - 0.12) - 0.025
        return 1.0 if body < 0 or (handle < 0 and y < 0.3) else 0.0
    if kind == "apple":
        fruit = math.hypot((x - 0.5) / 0.34, (y - 0.58) / 0.3) - 1.0
        stem = max(abs(x - 0.52) - 0.025, abs(y - 0.22) - 0.09)
        return 1.0 if fruit < 0 or stem < 0 else 0.0
    crest = 0.55 + 0.12 * math.sin(x * math.tau * 1.5)
    return 1.0 if y > crest else 0.0


def draw(game, fmt):
    """Rows of (r, g, b, a): the game's motif on its background, to the right
    of a glowing band that reads as the title."""
    back, fore, kind = GAMES[game]
    w, h = FORMATS[fmt]
    side = min(w, h)
    rows = []
    for j in range(h):
        row = []
        for i in range(w):
            shade = 0.7 + 0.3 * (1 - j / h)
            colour = [round(c * shade) for c in back]
            # The motif in a square at the right end (or the middle of a square picture).
            mx = (i - (w - side if w > h else 0)) / side
            my = (j - (h - side) / 2) / side
            if 0 <= mx <= 1 and 0 <= my <= 1 and _motif(kind, mx, my) > 0:
                colour = list(fore)
            # A band where the title would stand, on the wide formats.
            elif w > h and 0.1 * w < i < 0.6 * w and abs(j - h / 2) < h * 0.12:
                colour = [round(0.5 * a + 0.5 * b) for a, b in zip(fore, (255, 255, 255))]
            row.append(tuple(colour) + (255,))
        rows.append(row)
    return rows


def pictures():
    """(relative file name, width, height, rows) for every creative."""
    for game in GAMES:
        for fmt, (w, h) in FORMATS.items():
            yield os.path.join("ads", "%s_%s.png" % (game, fmt)), w, h, draw(game, fmt)
