#!/usr/bin/env python3
"""Writes the game's pictures into content/pictures (or the folder given):
small RGBA icons drawn from shapes, backdrops and the surfaces' textures, so no picture is downloaded or drawn by
hand. Run it after changing a shape; a test checks the files are current.
"""
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ad_pictures  # noqa: E402
import backdrops  # noqa: E402
import textures  # noqa: E402

SIZE = 128


def _png(pixels):
    """pixels: rows of (r, g, b, a) tuples, 0..255, all of one length."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def _draw(coverage, colour):
    """coverage(x, y) in 0..1 for a point of the unit square (y down)."""
    rows = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            a = max(0.0, min(1.0, coverage((i + 0.5) / SIZE, (j + 0.5) / SIZE)))
            row.append(tuple(colour) + (round(a * 255),))
        rows.append(row)
    return rows


def _edge(distance):
    """Soft edge over about a pixel: inside where distance < 0."""
    return 0.5 - distance * SIZE


def _hourglass(x, y):
    dx, dy = abs(x - 0.5), abs(y - 0.5)
    boards = _edge(max(dx - 0.3, abs(dy - 0.4) - 0.04))  # top and bottom
    glass = _edge(dx - (0.03 + dy * 0.7)) if dy < 0.36 else 0.0  # two cones meeting at the waist
    sand = glass if y > 0.7 or 0.32 < y < 0.46 else 0.0  # fallen below, what is left above
    return max(boards, glass * 0.4, sand)


def _eyes(x, y):
    def eye(cx):
        d = math.hypot((x - cx) / 0.16, (y - 0.5) / 0.09) - 1.0
        pupil = math.hypot(x - cx, y - 0.5) - 0.035
        return max(0.0, min(1.0, _edge(d * 0.1))) * (0.35 if pupil < 0 else 1.0)
    return max(eye(0.3), eye(0.7))


def _paint(painter, width, height):
    """painter(x, y) gives (r, g, b[, a]) in 0..1 for a point of the unit square (y down)."""
    def byte(v):
        return max(0, min(255, round(v * 255)))
    rows = []
    for j in range(height):
        row = []
        for i in range(width):
            c = tuple(painter((i + 0.5) / width, (j + 0.5) / height))
            row.append(tuple(byte(v) for v in c) + (() if len(c) == 4 else (255,)))
        rows.append(row)
    return rows


PICTURES = {
    "gameover_time": (_hourglass, (235, 205, 150)),
    "gameover_enemies": (_eyes, (230, 40, 30)),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "pictures")
    os.makedirs(out, exist_ok=True)
    for name, (shape, colour) in PICTURES.items():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(_png(_draw(shape, colour)))
    for name, _, _, rows in ad_pictures.pictures():
        os.makedirs(os.path.dirname(os.path.join(out, name)), exist_ok=True)
        with open(os.path.join(out, name), "wb") as f:
            f.write(_png(rows))
    for name, (painter, width, height) in backdrops.PICTURES.items():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(_png(_paint(painter, width, height)))
    for name, rows in textures.pictures():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(_png(rows))


if __name__ == "__main__":
    main()
