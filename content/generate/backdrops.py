"""Full-colour pictures of the front end: the night backdrops behind the
splash, the menu and the loading screens, the girl's silhouette and the
button faces. Each is a function of a point of the unit square (y down) that
returns an RGB or RGBA colour; pictures.py writes them."""
import math


def _mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def _smooth(edge0, edge1, v):
    t = max(0.0, min(1.0, (v - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def _noise(x, y, seed):
    """Cheap smooth value noise from sines: enough for fog and bark."""
    return (math.sin(x * 12.9 + seed) * math.sin(y * 7.3 + seed * 1.7) +
            0.5 * math.sin(x * 31.7 - y * 23.1 + seed * 3.1)) * 0.33 + 0.5


SKY_TOP = (0.05, 0.05, 0.1)
SKY_LOW = (0.16, 0.1, 0.14)
GROUND = (0.02, 0.02, 0.025)
WINDOW = (1.0, 0.62, 0.25)


def _sky(x, y, moon, seed):
    c = _mix(SKY_TOP, SKY_LOW, y / 0.75)
    mx, my, mr = moon
    d = math.hypot((x - mx) * 16 / 9, y - my)
    c = _mix(c, (0.45, 0.42, 0.5), 0.5 * math.exp(-((d / (mr * 4)) ** 2)))  # the glow
    if d < mr:
        crater = 0.08 * _noise(x * 40, y * 40, seed)
        c = _mix((0.88, 0.86, 0.8), (0.7, 0.68, 0.66), crater * 4)
    # A few stars, fixed by position.
    if y < 0.5:
        h = math.sin(math.floor(x * 240) * 12.9898 + math.floor(y * 135) * 78.233) * 43758.5453
        if h - math.floor(h) > 0.997:
            c = _mix(c, (0.9, 0.9, 1.0), 0.7)
    return c


def _house(x, y, left, width, base, height):
    """Inside a house's silhouette (walls, gable roof, chimney); and whether at a lit window."""
    right = left + width
    roof = base - height
    peak = roof - height * 0.55
    mid = (left + right) / 2
    walls = left <= x <= right and roof <= y <= base
    gable = left - 0.01 <= x <= right + 0.01 and peak + abs(x - mid) * 1.1 * (height * 0.55) / (width / 2) <= y < roof
    chimney = right - width * 0.25 <= x <= right - width * 0.15 and peak - 0.02 <= y <= roof
    inside = walls or gable or chimney
    lit = False
    if walls:
        for wx in (0.2, 0.65):
            for wy in (0.25, 0.62):
                cx, cy = left + width * wx, roof + height * wy
                if cx <= x <= cx + width * 0.14 and cy <= y <= cy + height * 0.2:
                    lit = True
    return inside, lit


def _tree(x, y, cx, base, h):
    """A bare pine: a trunk and stacked triangles narrowing upwards."""
    if abs(x - cx) < 0.004 and base - h <= y <= base:
        return True
    for k in range(4):
        top = base - h + k * h * 0.2
        bottom = top + h * 0.32
        if top <= y <= bottom and abs(x - cx) <= (y - top) / (bottom - top) * h * 0.12 * (1 + k * 0.25):
            return True
    return False


def _scene(house, trees, moon, seed, graves=False):
    def paint(x, y):
        c = _sky(x, y, moon, seed)
        hill = 0.78 + 0.04 * math.sin(x * 5 + seed) + 0.02 * math.sin(x * 13 + seed * 2)
        if y > hill:
            c = GROUND
        for cx, base, h in trees:
            if _tree(x, y, cx, base, h):
                c = (0.015, 0.015, 0.02)
        if house:
            inside, lit = _house(x, y, *house)
            if inside:
                c = (0.03, 0.025, 0.03)
                if lit:
                    flicker = 0.75 + 0.25 * _noise(x * 9, y * 9, seed)
                    c = _mix(c, WINDOW, flicker)
        if graves:
            for gx in (0.12, 0.26, 0.71, 0.85):
                gy = hill + 0.02
                if abs(x - gx) < 0.018 and gy - 0.07 < y < gy + 0.02:
                    top = gy - 0.07 + 0.018 - math.sqrt(max(0.0, 0.018 ** 2 - (x - gx) ** 2))
                    if y > top:
                        c = (0.07, 0.07, 0.08)
                if abs(x - gx) < 0.004 and gy - 0.11 < y < gy or abs(y - (gy - 0.085)) < 0.004 and abs(x - gx) < 0.02:
                    if graves == "crosses":
                        c = (0.07, 0.07, 0.08)
        # Ground fog drifting across the lower third, and a vignette.
        fog = _smooth(0.55, 0.95, y) * (0.35 + 0.3 * _noise(x * 3, y * 6, seed))
        c = _mix(c, (0.32, 0.3, 0.36), fog * 0.6)
        v = math.hypot((x - 0.5) * 1.2, y - 0.45)
        c = _mix(c, (0, 0, 0), _smooth(0.45, 0.95, v) * 0.85)
        return c
    return paint


def _girl(x, y):
    """A small girl standing turned away, her dress and long hair: white on clear."""
    cx = 0.5
    head = math.hypot((x - cx) / 0.75, y - 0.14) < 0.075
    hair = abs(x - cx) < 0.06 + (y - 0.14) * 0.25 and 0.14 < y < 0.36
    dress = abs(x - cx) < 0.05 + (y - 0.3) * 0.55 and 0.3 < y < 0.72
    legs = (abs(x - cx + 0.04) < 0.014 or abs(x - cx - 0.04) < 0.014) and 0.72 <= y < 0.95
    arms = (abs(x - cx + 0.095 - (y - 0.3) * 0.15) < 0.016 or abs(x - cx - 0.095 + (y - 0.3) * 0.15) < 0.016) \
        and 0.3 < y < 0.56
    on = head or hair or dress or legs or arms
    return (0.86, 0.88, 0.9, 1.0 if on else 0.0)


def _button(x, y):
    """A worn plate: dark red to black downwards, a thin lit rim."""
    rx, ry = min(x, 1 - x) * 4, min(y, 1 - y)  # the face is four times as wide as tall
    rim = min(rx, ry)
    c = _mix((0.42, 0.07, 0.06), (0.12, 0.02, 0.02), y)
    c = _mix(c, (0.0, 0.0, 0.0), 0.25 * _noise(x * 20, y * 5, 3.0))
    if rim < 0.05:
        c = (0.78, 0.35, 0.22)
    corner = math.hypot(max(0.0, 0.12 - rx), max(0.0, 0.12 - ry))
    return c + ((1.0 if corner < 0.12 else 0.0),)


def _card(x, y):
    """A panel behind dialogues: near-black with a faint red rim."""
    rim = min(x, 1 - x, y, 1 - y)
    c = _mix((0.07, 0.06, 0.07), (0.03, 0.02, 0.03), y)
    if rim < 0.008:
        c = (0.45, 0.12, 0.1)
    return c + (1.0,)  # opaque: no text beneath may show through


# name: (painter, width, height)
PICTURES = {
    "backdrop_menu": (_scene((0.41, 0.2, 0.8, 0.2), [(0.08, 0.82, 0.34), (0.16, 0.8, 0.26), (0.9, 0.81, 0.3)],
                             (0.8, 0.16, 0.055), 1.0), 384, 216),
    "backdrop_splash": (_scene(None, [(0.05, 0.83, 0.4), (0.14, 0.8, 0.3), (0.84, 0.8, 0.32), (0.95, 0.83, 0.42)],
                               (0.76, 0.14, 0.06), 2.0), 384, 216),
    "loading_house": (_scene((0.36, 0.28, 0.8, 0.26), [(0.1, 0.81, 0.3), (0.86, 0.8, 0.34)],
                             (0.2, 0.15, 0.05), 3.0), 384, 216),
    "loading_woods": (_scene(None, [(0.1 + 0.11 * k, 0.8 + 0.02 * (k % 2), 0.3 + 0.07 * ((k * 5) % 3))
                                    for k in range(8)], (0.62, 0.12, 0.045), 4.0), 384, 216),
    "loading_grave": (_scene(None, [(0.04, 0.82, 0.3), (0.96, 0.82, 0.36)], (0.5, 0.2, 0.06), 5.0,
                             graves="crosses"), 384, 216),
    "girl_silhouette": (_girl, 64, 128),
    "button_face": (_button, 256, 64),
    "panel_card": (_card, 256, 144),
}
