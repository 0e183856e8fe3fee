"""The gameplay scene's touch look: a clear area over the right of the
screen, beneath every other widget, whose drag turns the first-person view.
The lower left stays free for the on-screen stick."""

from scene_lib import UI

LOOK_AREA_LEFT = 0.3  # fraction of the screen's width where the look area starts


def build(scene):
    canvas = scene.find("/Canvas")
    area = canvas.child("TouchLook", layer=UI)
    canvas.children.remove(area)
    canvas.children.insert(0, area)  # drawn first, so every button lies over it
    area.add("Image", color=[0, 0, 0, 0])
    area.add("FixedTouchField")
    area.rect((LOOK_AREA_LEFT, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
    for player in scene.objects():
        walker = next((c for c in player.components if c["type"] == "FirstPersonController"), None)
        if walker is not None:
            # Before the controller, so that it turns by this frame's drag.
            player.components.insert(player.components.index(walker),
                                     {"type": "MyScripts", "enabled": True, "fields": {"TouchField": area.path}})
