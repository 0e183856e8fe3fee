"""The interaction HUD and each character's hands: the pick, drop and action
buttons in the lower right, the held object's name and icon, and on every
playable character its interaction controller, the holder a picked object
hangs from and the point it is dropped at.

The world references of the controller (house door lists, heater lamps,
burning letter and dog, lock panels...) belong to the houses' story content
and are wired where that content is authored."""

import item_pictures
from controller import PLAYERS, label
from scene_lib import UI

# (name, caption, operation bound in the scene or None, offset from the lower right corner)
BUTTONS = [
    ("PickButton", "Take", "PickObjectFunction", (-60, 330)),
    ("DropButton", "Drop", "DropObjectFunction", (-60, 330)),  # never shown together with Take
    ("ActionButton", "Use", None, (-60, 190)),
]
BUTTON_SIZE = (240, 110)

# The held object's icon: its picture, by the scene name of what is held,
# tinted so that the two keys, alike in the hand, tell apart.
WHITE = [1.0, 1.0, 1.0, 1.0]
ICONS = [("RedKeyPng", "Key", [1.0, 0.4, 0.35, 1.0]), ("OrignalKeyPng", "OriginalKey", [1.0, 0.85, 0.45, 1.0]),
         ("WaterCanPng", "water_can", WHITE), ("MeatPng", "Meat", WHITE)]
ICON_AT, ICON_SIZE = (-330, 190), (110, 110)


def _corner_rect(obj, at, size):
    obj.rect((1, 0), (1, 0), (1, 0), at, size)


def _on_every_player(operation):
    return [{"target": "/Player%d" % (i + 1), "component": "Interact", "operation": operation}
            for i in range(PLAYERS)]


def _buttons(hud):
    for name, caption, operation, at in BUTTONS:
        button = hud.child(name, layer=UI, active=False)
        button.add("Image", color=[0.15, 0.15, 0.15, 0.85])
        # Each character has its own controller; only the one in play answers.
        button.add("Button", onClick=_on_every_player(operation) if operation else [])
        label(button, "Caption", caption)
        _corner_rect(button, at, BUTTON_SIZE)
    name = label(hud, "ObjectName", "")
    _corner_rect(name, (-60, 450), (520, 70))
    for icon, held, tint in ICONS:
        picture = hud.child(icon, layer=UI, active=False)
        picture.add("Image", sprite=item_pictures.sprite(held), color=tint)
        _corner_rect(picture, ICON_AT, ICON_SIZE)


def _sounds(scene):
    sfx = scene.find("/SFXController")
    pick_up = sfx.child("PickUpSound")
    pick_up.add("AudioSource", clip="pick_up", playOnAwake=False)
    for name, clip, loop in (("SoundSpider", "spider_skitter", True), ("SkeletonSound", "scream", False),
                             ("DoorOpenSound", "door_open", False)):
        sfx.child(name, active=False).add("AudioSource", clip=clip, loop=loop)
    return sfx.path


def _hands(scene, hud, sounds):
    for i in range(PLAYERS):
        player = scene.find("/Player%d" % (i + 1))
        camera = player.find("Camera")
        holder = camera.child("PickObjectLocation", position=[0.3, -0.3, 0.6])
        drop = player.child("ObjectDropPosition", position=[0, 1.0, 1.2])
        player.add(
            "Interact",
            cam=camera.path,
            PickButton=hud.path + "/PickButton",
            DropButton=hud.path + "/DropButton",
            ActionButton=hud.path + "/ActionButton",
            ObjectName=hud.path + "/ObjectName",
            **{icon: hud.path + "/" + icon for icon, _, _ in ICONS},
            PickUpSound=sounds + "/PickUpSound",
            PickObjectLocation=holder.path,
            ObjectDropPosition=drop.path,
            SoundSpider=sounds + "/SoundSpider",
            SkeletonSound=sounds + "/SkeletonSound",
            DoorOpenSound=sounds + "/DoorOpenSound",
        )


def build(scene):
    hud = scene.find("/Canvas/Hud")
    _buttons(hud)
    _hands(scene, hud, _sounds(scene))
