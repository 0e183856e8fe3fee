"""Imported furniture models (content/models, written by the import tool)
placed in the scenes. A piece keeps its own colliders; `dress` draws it
with a model stretched over the box it stands in, one renderer per part."""

import json
import os

import house_looks

MANIFEST = os.path.join(os.path.dirname(__file__), "..", "models", "manifest.json")
with open(MANIFEST, encoding="utf-8") as _f:
    MODELS = json.load(_f)["models"]


def _r(values):
    return [round(v, 4) for v in values]


def dress(holder, key, size, at=(0.0, 0.0, 0.0), yaw=0.0, name="Model", material=None):
    """Draws `holder` with the model `key` filling `size` (depth along x,
    height, width along z) and standing on `at`; turned by `yaw` (0, 90,
    180 or -90) about its middle; `material` (a colour tints the model's own,
    an emissive lights it) applies to every part. False when the library has no such model,
    so the caller draws its own shapes instead. A house may take a model of
    its own period in place of `key`."""
    key = house_looks.model_for(holder, key)
    model = MODELS.get(key)
    if model is None:
        return False
    low, high = model["bounds"]["min"], model["bounds"]["max"]
    turned = round(yaw / 90.0) % 2 == 1
    fit = (size[2], size[1], size[0]) if turned else size
    scale = [fit[i] / max(high[i] - low[i], 1e-6) for i in range(3)]
    middle = [(low[0] + high[0]) / 2 * scale[0], low[1] * scale[1], (low[2] + high[2]) / 2 * scale[2]]
    # Where the turned model's middle lands, so that it stands centred on `at`.
    quarter = round(yaw / 90.0) % 4
    mx, mz = middle[0], middle[2]
    dx, dz = [(mx, mz), (mz, -mx), (-mx, -mz), (-mz, mx)][quarter]
    look = holder.child(name, position=_r([at[0] - dx, at[1] - middle[1], at[2] - dz]),
                        rotation=[0, yaw, 0] if yaw else None)
    for i in range(len(model["parts"])):
        drawn = look if len(model["parts"]) == 1 else look.child("Part%d" % i)
        drawn.add("MeshRenderer", model=key, part=i, size=_r(scale), material=dict(material or {}))
    return True

