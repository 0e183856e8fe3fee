#!/usr/bin/env python3
"""Writes content/scenes/GamePlay.json from the house and interface modules.

Run it after changing any module here; the scene file it writes is committed
and a test checks that it is up to date.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scene_lib  # noqa: E402
import houses  # noqa: E402
import controller  # noqa: E402
import flow_ui  # noqa: E402
import film  # noqa: E402
import hud  # noqa: E402
import furnishing  # noqa: E402
import story  # noqa: E402
import threats  # noqa: E402
import sequences  # noqa: E402
import companion  # noqa: E402
import visuals  # noqa: E402
import areas  # noqa: E402
import soundscape  # noqa: E402
import navigation  # noqa: E402
import ads_content  # noqa: E402
import touch_look  # noqa: E402
import desktop_ui  # noqa: E402


def build():
    scene = scene_lib.Scene()
    houses.build(scene)       # level roots, floors, walls, points
    controller.build(scene)   # the controller, its panels, players, sounds
    flow_ui.build(scene)      # popup, pause, hint, timer, tutorial
    film.build(scene)         # the opening film, holding the HUD back
    hud.build(scene)          # pick, drop and action buttons; each character's hands
    threats.build(scene)      # house and game clocks, extra time, enemies, flood, blood
    touch_look.build(scene)   # the look area under the buttons, turning the players' view
    furnishing.build(scene)   # doors, drawers, items, spawners, ambient volumes
    story.build(scene)        # furniture, story objects, locks, what the actions show
    sequences.build(scene)    # sound zones, the trap's blood
    story.wire_interact(scene)  # the interaction controller's world references
    areas.build(scene)        # the rooms, hall and outdoors the renderer draws by, and their portals
    companion.build(scene)    # each house's dog (the ghost girl in house 6), the cage's meat volume
    desktop_ui.build_gameplay(scene)  # settings, keys and gamepad, captions
    ads_content.build(scene)  # the ad kit and placements; after every panel and button
    visuals.build(scene)      # renderers, lights, cameras, UI rectangles
    soundscape.build(scene)   # steps, creaks, the heartbeat, the mix; after the yards
    navigation.build(scene)   # what the navigation mesh is built from: last
    return scene


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "scenes", "GamePlay.json")
    build().write(out)


if __name__ == "__main__":
    main()
