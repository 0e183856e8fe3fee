#!/usr/bin/env python3
"""Draws the opening film's pictures with the game's own renderer.

Each picture is a small scene made from the gameplay scene's houses, kept to
what is drawn (no scripts, sounds or interface), seen from a camera placed in
the world and shot in a window on a virtual display (xvfb-run and Mesa's
software GL, as the screenshot tests draw). The frame is drawn at twice the
window's size (1280 x 720) and shrunk, which smooths its edges.

Run it by hand after changing the houses or a camera here, with the game built:

    python3 content/generate/film_pictures.py [BUILD_DIR]

It writes content/pictures/film_*.png; the game only reads them.
"""
import copy
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, ".."))
WIDTH, HEIGHT = 960, 540
WINDOW = (1280, 720)  # the game's window
SCENE = "FilmShot"

# What a picture keeps of the houses: what the renderer draws.
DRAWN = {"MeshRenderer", "Light", "Camera"}
HOUSE_SPACING = 60.0  # houses.origin(): the houses stand along the road, x = 60 (n - 1)


def world(house, x, y, z):
    return [HOUSE_SPACING * (house - 1) + x, y, z]


# name: the houses in the picture, where the camera stands and what it looks
# at (world units), how thick the night's fog is, whether the houses' lamps
# are lit, and the night's light where the torch does not reach, if not the
# player's.
SHOTS = {
    # Down the road at night, the first houses in a row along it.
    "film_road": dict(houses=[1, 2, 3], eye=world(1, -20.0, 2.4, -25.0), at=world(2, -10.0, 1.5, -8.0),
                      fog=0.006, lamps=True, ambient=[0.16, 0.18, 0.3, 1.0]),
    # The dog waiting by the first house's front door, seen from its gate.
    "film_dog": dict(houses=[1], eye=world(1, -0.6, 1.3, -15.5), at=world(1, -0.8, 0.5, -9.7), fog=0.05,
                     lamps=True),
    # The first house's hall, lit only by the torch.
    "film_hall": dict(houses=[1], eye=world(1, 0.0, 1.6, -6.6), at=world(1, 0.0, 1.2, 4.0), fog=0.05,
                      lamps=False),
    # The girl's photo on the sixth house's mantelpiece.
    "film_photo": dict(houses=[6], eye=world(6, -4.1, 1.5, -4.5), at=world(6, -5.85, 1.2, -5.3), fog=0.05,
                       lamps=True),
    # The cemetery seen through its gate from the road.
    "film_cemetery": dict(houses=[7], eye=world(7, 0.0, 1.7, -22.0), at=world(7, 0.0, 1.0, 0.0), fog=0.03,
                          lamps=True),
}


def _drawn_only(obj, lamps):
    """The object with only its drawn components, its lamps lit or not."""
    out = {k: v for k, v in obj.items() if k not in ("components", "children")}
    components = [c for c in obj.get("components", []) if c["type"] in DRAWN]
    if not lamps and obj["name"] == "Lights":
        return None
    if components:
        out["components"] = components
    children = [c for c in (_drawn_only(c, lamps) for c in obj.get("children", [])) if c]
    if children:
        out["children"] = children
    return out


def _look(eye, at):
    """Euler degrees turning the camera's forward (+z) from eye onto at."""
    d = [a - e for a, e in zip(at, eye)]
    length = math.sqrt(sum(v * v for v in d))
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = -math.degrees(math.asin(d[1] / length))
    return [pitch, yaw, 0.0]


def _player_camera(gameplay):
    player = next(o for o in gameplay["objects"] if o["name"] == "Player1")
    view = next(c for c in player["children"] if c["name"] == "Camera")
    return next(c for c in view["components"] if c["type"] == "Camera")


def camera_at(gameplay, eye, at, fog, ambient=None):
    """A camera as the player's, standing at `eye` and looking at `at`, in a
    fog of that density and, if given, another night light."""
    camera = copy.deepcopy(_player_camera(gameplay))
    camera["fields"]["fogDensity"] = fog
    if ambient is not None:
        camera["fields"]["ambientColor"] = ambient
    return {"name": "FilmCamera", "position": eye, "rotation": _look(eye, at), "components": [camera]}


def shot_scene(gameplay, shot):
    objects = []
    for root in gameplay["objects"]:
        if root["name"] in ("Level%d" % h for h in shot["houses"]):
            level = _drawn_only(root, shot["lamps"])
            level.pop("active", None)
            objects.append(level)
    objects.append(camera_at(gameplay, shot["eye"], shot["at"], shot["fog"], shot.get("ambient")))
    return {"objects": objects}


# ---------------------------------------------------------------- PNG

def _read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour = header[:4]
    if depth != 8 or colour not in (2, 6):
        raise ValueError("%s is not an 8-bit RGB or RGBA PNG" % path)
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, above = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        _unfilter(kind, row, above, step)
        rows.append(row if step == 3 else bytearray(b for i, b in enumerate(row) if i % 4 != 3))
        above = row
    return width, height, rows


def _unfilter(kind, row, above, step):
    if kind == 0:
        return
    for i in range(len(row)):
        left = row[i - step] if i >= step else 0
        up = above[i]
        if kind == 1:
            row[i] = (row[i] + left) & 0xFF
        elif kind == 2:
            row[i] = (row[i] + up) & 0xFF
        elif kind == 3:
            row[i] = (row[i] + ((left + up) >> 1)) & 0xFF
        else:
            corner = above[i - step] if i >= step else 0
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            near = left if pa <= pb and pa <= pc else up if pb <= pc else corner
            row[i] = (row[i] + near) & 0xFF


def _spans(source, target):
    """For each target pixel, the source pixels it covers and their weights."""
    ratio = source / target
    spans = []
    for t in range(target):
        start, end = t * ratio, (t + 1) * ratio
        spans.append([(x, (min(end, x + 1) - max(start, x)) / ratio)
                      for x in range(int(start), min(source, math.ceil(end)))])
    return spans


def _scaled(width, height, rows, to_width, to_height):
    """The picture shrunk to the size given, each pixel the average of the
    area it covers."""
    across = _spans(width, to_width)
    narrow = []
    for row in rows:
        out = bytearray()
        for span in across:
            for c in range(3):
                out.append(min(255, int(sum(row[3 * x + c] * w for x, w in span) + 0.5)))
        narrow.append(out)
    scaled = []
    for span in _spans(height, to_height):
        scaled.append(bytearray(min(255, int(sum(narrow[y][i] * w for y, w in span) + 0.5))
                                for i in range(to_width * 3)))
    return scaled


def _filtered(row, above):
    """The row under each of PNG's five filters; the one whose bytes lie
    nearest zero, which compresses best."""
    step = 3
    left = bytes(step) + row[:-step]
    corner = bytes(step) + above[:-step]
    sub = bytes((v - l) & 0xFF for v, l in zip(row, left))
    up = bytes((v - u) & 0xFF for v, u in zip(row, above))
    average = bytes((v - ((l + u) >> 1)) & 0xFF for v, l, u in zip(row, left, above))

    def paeth(v, l, u, c):
        p = l + u - c
        pa, pb, pc = abs(p - l), abs(p - u), abs(p - c)
        return (v - (l if pa <= pb and pa <= pc else u if pb <= pc else c)) & 0xFF

    paeth_row = bytes(paeth(v, l, u, c) for v, l, u, c in zip(row, left, above, corner))
    candidates = [bytes(row), sub, up, average, paeth_row]
    cost = [sum(b if b < 128 else 256 - b for b in c) for c in candidates]
    kind = cost.index(min(cost))
    return bytes([kind]) + candidates[kind]


def _write_png(path, width, height, rows):
    """RGB, each row under the filter that suits it."""
    raw, above = bytearray(), bytes(width * 3)
    for row in rows:
        raw += _filtered(bytes(row), above)
        above = bytes(row)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


# ---------------------------------------------------------------- drawing

def _content_with(work, scene):
    """A content folder of links to the project's own, with one scene more."""
    folder = os.path.join(work, "content")
    os.makedirs(os.path.join(folder, "scenes"))
    for entry in os.listdir(CONTENT):
        if entry != "scenes":
            os.symlink(os.path.join(CONTENT, entry), os.path.join(folder, entry))
    with open(os.path.join(folder, "scenes", SCENE + ".json"), "w", encoding="utf-8") as f:
        json.dump(scene, f)
    return folder


def frame_of(program, scene, out):
    """(width, height, rows) of the window's frame of the scene, drawn by the game."""
    with tempfile.TemporaryDirectory() as work:
        content = _content_with(work, scene)
        data = os.path.join(work, "data")
        os.makedirs(data)
        frame = os.path.join(work, "frame.png")
        env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy")
        command = ["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % WINDOW, program,
                   "--content-dir", content, "--data-dir", data, "--scene", SCENE, "--seconds", "0.5",
                   "--render-scale", "1", "--screenshot", frame]
        result = subprocess.run(command, env=env, capture_output=True, text=True)
        errors = [line for line in result.stdout.splitlines() if line.startswith("error:")]
        if result.returncode != 0 or errors or not os.path.exists(frame):
            sys.exit("%s was not drawn (status %d):\n%s" % (out, result.returncode, result.stdout + result.stderr))
        width, height, rows = _read_png(frame)
        if (width, height) != WINDOW:
            sys.exit("%s: the frame was %d x %d, not the window's %d x %d" % (out, width, height, *WINDOW))
        return width, height, rows


def draw(program, gameplay, shot, out):
    width, height, rows = frame_of(program, shot_scene(gameplay, shot), out)
    _write_png(out, WIDTH, HEIGHT, _scaled(width, height, rows, WIDTH, HEIGHT))


def game_program(build):
    """The built game, and xvfb-run to draw it with; leaves when either is missing."""
    program = os.path.join(build, "app", "hushfall")
    if not os.path.exists(program):
        sys.exit("no game at %s: build it first, or name the build folder" % program)
    if not shutil.which("xvfb-run"):
        sys.exit("xvfb-run is needed (scripts/install-deps.sh installs it)")
    return program


def gameplay_scene():
    with open(os.path.join(CONTENT, "scenes", "GamePlay.json"), encoding="utf-8") as f:
        return json.load(f)


def main():
    program = game_program(sys.argv[1] if len(sys.argv) > 1 else os.path.join(CONTENT, "..", "build"))
    gameplay = gameplay_scene()
    for name, shot in SHOTS.items():
        out = os.path.join(CONTENT, "pictures", name + ".png")
        draw(program, gameplay, shot, out)
        print("%s: %d bytes" % (os.path.relpath(out, CONTENT), os.path.getsize(out)))


if __name__ == "__main__":
    main()
