"""Widgets of the front-end screens, laid out by hand for a 1920 x 1080
reference canvas held sideways; anchors keep each group at its edge or in
the middle on any other window shape. Every object gets its rectangle here,
so nothing is left to the gameplay scene's automatic layout."""

from scene_lib import UI

INK = [0.93, 0.9, 0.85, 1.0]       # bone white
DIM_INK = [0.72, 0.68, 0.64, 1.0]
BLOOD = [0.78, 0.12, 0.1, 1.0]
SHADE = [0.0, 0.0, 0.0, 0.72]

BUTTON = "pictures/button_face"
CARD = "pictures/panel_card"

CENTER, TOP, BOTTOM, LEFT, RIGHT = (0.5, 0.5), (0.5, 1), (0.5, 0), (0, 0.5), (1, 0.5)
TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT = (0, 1), (1, 1), (0, 0), (1, 0)


def rect(obj, anchor=CENTER, at=(0, 0), size=(100, 100), pivot=None):
    """A rectangle of `size` whose pivot (the anchor's own corner, unless
    given) stands `at` from the anchor."""
    return obj.rect(anchor, anchor, pivot or anchor, at, size)


def fill(obj, inset=0):
    return obj.rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-2 * inset, -2 * inset))


def canvas(scene, name="Canvas", sort=0):
    c = fill(scene.root(name, layer=UI))
    c.components = [x for x in c.components if x["type"] != "RectTransform"]
    c.add("Canvas", sortOrder=sort)
    return c


def node(parent, name, active=True):
    return parent.child(name, layer=UI, active=active)


def picture(parent, name, sprite=None, color=None, active=True, **place):
    o = node(parent, name, active)
    fields = {"color": color or [1, 1, 1, 1]}
    if sprite:
        fields["sprite"] = sprite
    o.add("Image", **fields)
    return fill(o) if not place else rect(o, **place)


def backdrop(parent, sprite):
    return picture(parent, "Background", sprite=sprite)


def label(parent, name, text, font=40, color=None, align="MiddleCenter", active=True, **place):
    o = node(parent, name, active)
    o.add("Text", text=text, fontSize=font, color=color or INK, alignment=align)
    return fill(o) if not place else rect(o, **place)


def binding(target, component, operation, argument=None):
    b = {"target": target.path if hasattr(target, "path") else target,
         "component": component, "operation": operation}
    if argument is not None:
        b["argument"] = argument
    return b


def button(parent, name, caption, bindings, size=(460, 110), font=44, active=True, **place):
    o = node(parent, name, active)
    o.add("Image", sprite=BUTTON)
    o.add("Button", onClick=list(bindings))
    label(o, "Caption", caption, font=font)
    return rect(o, size=size, **place)


def panel(parent, name, modal=True, shade=True, active=False):
    """A screen-filling panel, hidden until asked for; a modal one takes every
    tap while it shows. `PanelSwitch` lets buttons open and close it."""
    o = fill(node(parent, name, active))
    if shade:
        o.add("Image", color=SHADE)
    if modal:
        o.add("Modal")
    o.add("PanelSwitch")
    return o


def card(parent, size, at=(0, 0)):
    """The framed box a dialogue's text and buttons sit on."""
    return picture(parent, "Card", sprite=CARD, anchor=CENTER, at=at, size=size)


# How far the widgets of a screen with a banner keep from its edge: the
# banner is a seventh of the screen's height, on any screen from a
# laptop's shape to a phone's (in reference units).
BANNER_STRIP = 160


def lower(panel_obj, dy):
    """Moves a centred panel's contents by `dy`, off the edge a banner takes."""
    for child in panel_obj.children:
        rt = child.component("RectTransform")
        rt["anchoredPosition"] = [rt["anchoredPosition"][0], rt["anchoredPosition"][1] + dy]
    return panel_obj


def show(panel_obj):
    return binding(panel_obj, "PanelSwitch", "Show")


def hide(panel_obj):
    return binding(panel_obj, "PanelSwitch", "Hide")


def bar(parent, name, width=1100, height=44, **place):
    """A progress bar the player cannot drag."""
    o = node(parent, name)
    o.add("Slider", interactable=False)
    return rect(o, size=(width, height), **place)


def title(parent, text="HUSHFALL", font=150, **place):
    return label(parent, "Title", text, font=font, color=BLOOD, **place)


def loading_screen(parent, name, sprite, caption="Loading..."):
    """A modal cover with a picture, a caption and a bar along the bottom."""
    screen = panel(parent, name, shade=False)
    backdrop(screen, sprite)
    label(screen, "Caption", caption, font=54, anchor=BOTTOM, at=(0, 190), size=(1100, 80), pivot=(0.5, 0.5))
    bar(screen, "FillBar", anchor=BOTTOM, at=(0, 100), pivot=(0.5, 0.5))
    return screen
