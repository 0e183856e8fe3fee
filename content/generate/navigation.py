"""Marks what the navigation mesh is built from: floors and ground are
walkable, every other solid box (walls, furniture, doors) blocks. Runs after
the other passes so it sees everything they placed; objects that already
carry a mark keep it.
"""

from visuals import is_solid_box

WALKABLE_WORDS = ("floor", "ground", "yard")


def _moves(obj):
    """Doors, drawers and bodies move, so they must not carve the mesh."""
    at = obj
    while at is not None:
        if at.component("Animator") is not None or at.component("Rigidbody") is not None or at.tag in ("Door", "Openable"):
            return True
        at = at.parent
    return False


def build(scene):
    for obj in scene.objects():
        if obj.component("NavMeshSource") is not None or not is_solid_box(obj) or _moves(obj):
            continue
        walkable = any(w in obj.name.lower() for w in WALKABLE_WORDS)
        obj.add("NavMeshSource", mode="Walkable" if walkable else "Blocking")
