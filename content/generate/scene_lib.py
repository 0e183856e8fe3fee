"""Small builder for scene files: objects, components and their fields.

A scene file is what the game loads; this module only makes writing one by
hand less error-prone. References to other objects are object paths
("/Root/Child"), taken from Obj.path.
"""
import json

# Layers, numbered as the engine numbers them.
IGNORE_RAYCAST = 2  # volumes the view ray passes through
UI = 5  # interface objects


class Obj:
    def __init__(self, name, parent=None, tag=None, layer=None, active=True,
                 position=None, rotation=None, scale=None):
        self.name = name
        self.parent = parent
        self.tag = tag
        self.layer = layer
        self.active = active
        self.position = position
        self.rotation = rotation
        self.scale = scale
        self.components = []
        self.children = []

    @property
    def path(self):
        return (self.parent.path if self.parent else "") + "/" + self.name

    def child(self, name, **kw):
        c = Obj(name, parent=self, **kw)
        self.children.append(c)
        return c

    def find(self, relative):
        at = self
        for part in relative.split("/"):
            at = next((c for c in at.children if c.name == part), None)
            if at is None:
                return None
        return at

    def add(self, type_name, enabled=True, **fields):
        """Adds a component; returns its field dict for later edits."""
        self.components.append({"type": type_name, "enabled": enabled, "fields": fields})
        return fields

    def walk(self):
        """The object and everything under it, depth first."""
        yield self
        for c in self.children:
            yield from c.walk()

    def rect(self, anchor_min, anchor_max, pivot, at, size):
        """Its RectTransform, first among its components: the layout reads it first."""
        self.components.insert(0, {"type": "RectTransform", "enabled": True, "fields": {
            "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
            "anchoredPosition": list(at), "sizeDelta": list(size)}})
        return self

    def component(self, type_name):
        for c in self.components:
            if c["type"] == type_name:
                return c["fields"]
        return None

    def to_json(self):
        out = {"name": self.name}
        if self.tag is not None:
            out["tag"] = self.tag
        if self.layer is not None:
            out["layer"] = self.layer
        if not self.active:
            out["active"] = False
        for key in ("position", "rotation", "scale"):
            value = getattr(self, key)
            if value is not None:
                out[key] = list(value)
        if self.components:
            out["components"] = [
                {k: v for k, v in c.items() if not (k == "enabled" and v)} for c in self.components]
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        return out


class Scene:
    def __init__(self):
        self.roots = []

    def root(self, name, **kw):
        o = Obj(name, **kw)
        self.roots.append(o)
        return o

    def objects(self):
        """Every object of the scene, depth first."""
        for root in self.roots:
            yield from root.walk()

    def find(self, path):
        parts = path.strip("/").split("/", 1)
        r = next((o for o in self.roots if o.name == parts[0]), None)
        if r is None or len(parts) == 1:
            return r
        return r.find(parts[1])

    def to_json(self):
        return {"objects": [o.to_json() for o in self.roots]}

    def write(self, path):
        with open(path, "w", encoding="utf-8") as f:
            json.dump(self.to_json(), f, indent=1, ensure_ascii=False)
            f.write("\n")
