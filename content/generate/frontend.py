#!/usr/bin/env python3
"""Writes the front-end scenes into content/scenes (or the folder given):
SplashScreen.json, MainMenu.json, LevelSelection.json and
PlayerSelection.json. Run it after changing splash.py, menu.py,
selection.py or front_ui.py; a test checks the committed files are current."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import ads_content  # noqa: E402
import desktop_ui  # noqa: E402
import menu  # noqa: E402
import selection  # noqa: E402
import splash  # noqa: E402

SCENES = {
    "SplashScreen": splash.build,
    "MainMenu": lambda: splash.privacy_choice(desktop_ui.build_menu_scene(menu.build())),
    "LevelSelection": selection.build_levels,
    "PlayerSelection": selection.build_players,
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "scenes")
    os.makedirs(out, exist_ok=True)
    for name, build in SCENES.items():
        scene = build()
        ads_content.ad_kit(scene)      # whichever scene opens first holds the kit for the run
        ads_content.outreach(scene)
        scene.write(os.path.join(out, name + ".json"))


if __name__ == "__main__":
    main()
