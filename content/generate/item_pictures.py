#!/usr/bin/env python3
"""Draws the pictures of the clues and of the things the hand carries, for
the HUD's clue slots and the held object's icon, with the game's own
renderer as film_pictures.py draws the film's: each thing alone, as the
gameplay scene dresses it, under the player's torch on a ground of old paper.

Run it by hand after changing how a clue or a held thing looks, with the
game built:

    python3 content/generate/item_pictures.py [BUILD_DIR]

It writes content/pictures/item_*.png; hud.py and furnishing.py show them.
"""
import math
import os
import sys

import film_pictures

SIZE = 128  # pixels a side
# The things pictured: the scene's name of each, the one the pictures are named by.
ITEMS = ["Letter", "hand_purs_01", "ID_02", "perfume_01", "BoneKey", "Shovel", "water_can", "Key",
         "OriginalKey", "Meat"]
AMBIENT = [0.25, 0.25, 0.3, 1.0]
PAPER = [0.42, 0.38, 0.31, 1.0]
FILL = 0.8  # of the picture's height the thing's largest side takes


def picture_name(item):
    return "item_" + item.lower()


def sprite(item):
    """The picture of the thing as an Image's sprite."""
    return "pictures/" + picture_name(item)


def _find(obj, name):
    if obj["name"] == name:
        return obj
    for child in obj.get("children", []):
        found = _find(child, name)
        if found is not None:
            return found
    return None


def _bulk(obj):
    """The size of the thing's box collider: the box its look fills."""
    for component in obj.get("components", []):
        if component["type"] == "BoxCollider":
            return component["fields"].get("size", [1, 1, 1])
    return [0.3, 0.3, 0.3]


def item_scene(gameplay, item):
    found = next((o for o in (_find(root, item) for root in gameplay["objects"]) if o is not None), None)
    if found is None:
        sys.exit("item_pictures: the gameplay scene has no %s" % item)
    size = _bulk(found)
    thing = film_pictures._drawn_only(found, lamps=False)
    thing.update(position=[0, 0, 0], active=True)
    thing.pop("rotation", None)
    middle = [0.0, size[1] / 2, 0.0]
    camera = film_pictures.camera_at(gameplay, [0, 0, 0], middle, 0.0, AMBIENT)
    fov = camera["components"][0]["fields"].get("fieldOfView", 60.0)
    distance = max(size) / FILL / (2 * math.tan(math.radians(fov) / 2))
    # From the front (+x), a little above and to one side.
    eye = [distance * 0.8, middle[1] + distance * 0.45, distance * 0.4]
    camera = film_pictures.camera_at(gameplay, eye, middle, 0.0, AMBIENT)
    camera["components"][0]["fields"]["clearColor"] = PAPER
    lamp = {"name": "Lamp", "position": [eye[0], eye[1] + distance, eye[2] - distance],
            "components": [{"type": "Light", "fields": {"type": "Point", "color": [1.0, 0.9, 0.8, 1.0],
                                                        "intensity": 2.0, "range": 4 * distance}}]}
    return {"objects": [thing, camera, lamp]}


def draw(program, gameplay, item, out):
    width, height, rows = film_pictures.frame_of(program, item_scene(gameplay, item), out)
    left = (width - height) // 2
    square = [row[3 * left:3 * (left + height)] for row in rows]
    film_pictures._write_png(out, SIZE, SIZE, film_pictures._scaled(height, height, square, SIZE, SIZE))


def main():
    program = film_pictures.game_program(sys.argv[1] if len(sys.argv) > 1 else
                                         os.path.join(film_pictures.CONTENT, "..", "build"))
    gameplay = film_pictures.gameplay_scene()
    for item in ITEMS:
        out = os.path.join(film_pictures.CONTENT, "pictures", picture_name(item) + ".png")
        draw(program, gameplay, item, out)
        print("%s: %d bytes" % (os.path.relpath(out, film_pictures.CONTENT), os.path.getsize(out)))


if __name__ == "__main__":
    main()
