#!/usr/bin/env python3
"""Writes the game's menu icon in the hicolor theme's sizes into packaging/icons (or the folder given): a house
against the moon in a rounded night square. Run it after changing the drawing; a test checks the files are
current.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from backdrops import GROUND, SKY_LOW, SKY_TOP, WINDOW, _mix  # noqa: E402
from pictures import _png  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128, 256)
SAMPLES = 3  # per side of a pixel, so the small sizes keep their edges smooth


def _inside_tile(x, y):
    margin, radius = 0.04, 0.18
    dx = max(abs(x - 0.5) - (0.5 - margin - radius), 0.0)
    dy = max(abs(y - 0.5) - (0.5 - margin - radius), 0.0)
    return math.hypot(dx, dy) <= radius


def _house(x, y):
    """'wall', 'window' or None at a point of the house's silhouette."""
    left, right, eaves, base, peak = 0.2, 0.62, 0.52, 0.84, 0.3
    roof = eaves - (eaves - peak) * (1 - abs(x - (left + right) / 2) / ((right - left) / 2 + 0.04))
    if left - 0.04 <= x <= right + 0.04 and roof <= y < eaves or left <= x <= right and eaves <= y <= base:
        if 0.35 <= x <= 0.47 and 0.58 <= y <= 0.7:
            return "window"
        return "wall"
    if 0.5 <= x <= 0.56 and 0.3 <= y <= 0.45:  # the chimney
        return "wall"
    return None


def colour(x, y):
    """RGBA in 0..1 at a point of the unit square (y down)."""
    if not _inside_tile(x, y):
        return (0.0, 0.0, 0.0, 0.0)
    part = _house(x, y)
    if part == "window":
        return WINDOW + (1.0,)
    if part == "wall" or y > 0.82:
        return GROUND + (1.0,)
    d = math.hypot(x - 0.72, y - 0.28)
    if d < 0.13:
        return (0.9, 0.88, 0.82, 1.0)
    sky = _mix(SKY_TOP, SKY_LOW, y / 0.85)
    return _mix(sky, (0.45, 0.42, 0.5), 0.6 * math.exp(-(((d - 0.13) / 0.12) ** 2))) + (1.0,)


def draw(size):
    """Rows of (r, g, b, a) bytes, each pixel the mean of SAMPLES x SAMPLES points, colours weighted by alpha."""
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            total = [0.0, 0.0, 0.0, 0.0]
            for sj in range(SAMPLES):
                for si in range(SAMPLES):
                    r, g, b, a = colour((i + (si + 0.5) / SAMPLES) / size, (j + (sj + 0.5) / SAMPLES) / size)
                    total = [total[0] + r * a, total[1] + g * a, total[2] + b * a, total[3] + a]
            n, alpha = SAMPLES * SAMPLES, total[3]
            rgb = [c / alpha if alpha else 0.0 for c in total[:3]]
            row.append(tuple(max(0, min(255, round(v * 255))) for v in rgb + [alpha / n]))
        rows.append(row)
    return rows


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "icons")
    for size in SIZES:
        folder = os.path.join(out, "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "hushfall.png"), "wb") as f:
            f.write(_png(draw(size)))


if __name__ == "__main__":
    main()
