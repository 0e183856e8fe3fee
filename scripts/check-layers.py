#!/usr/bin/env python3
"""Fails on any #include that reaches up the layer order (README, Layout).

A file may include its own layer and the layers below it. tests/, bench/ and
fuzz/ stand above everything and may include anything.
"""
import pathlib
import re
import sys

# Lowest first.
ORDER = [
    "engine/core", "engine/content", "engine/input", "engine/ui", "engine/physics", "engine/control",
    "engine/navigation", "engine/animation", "engine/render", "engine/audio", "engine/automation",
    "persistence", "ads", "game", "inventory", "interaction", "threats", "frontend",
    "app",
    "tests", "bench", "fuzz",
]
TOP = ORDER.index("tests")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    """The rank of the layer a repository path lies in, or None for outside any."""
    parts = pathlib.PurePosixPath(path).parts
    for depth in (2, 1):
        name = "/".join(parts[:depth])
        if name in ORDER:
            return ORDER.index(name)
    return None


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    broken = []
    folders = sorted({name.split("/")[0] for name in ORDER[:TOP]})
    sources = sorted(s for folder in folders for s in (root / folder).rglob("*") if s.suffix in (".h", ".cpp"))
    for source in sources:
        relative = source.relative_to(root).as_posix()
        own = layer_of(relative)
        if own is None or own >= TOP:
            continue
        for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = layer_of(match.group(1))
            if target is not None and target > own:
                broken.append(f'{relative}:{number}: includes "{match.group(1)}": '
                              f"{ORDER[own]} may not include {ORDER[target]}, which stands above it")
    for line in broken:
        print(line, file=sys.stderr)
    if broken:
        print(f"check-layers: {len(broken)} include(s) reach up the layer order "
              f"{' < '.join(ORDER[:TOP])}", file=sys.stderr)
        return 1
    print("check-layers: every include points down the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
