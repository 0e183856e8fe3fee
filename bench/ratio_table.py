"""Prints the benchmarks' figures as ratios against their floors, from the
JSON files scripts/bench.sh writes into one folder."""
import json
import pathlib
import sys

FRAME_BUDGET_MS = 1000.0 / 60.0
SCALE_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def benchmarks(folder, name):
    path = pathlib.Path(folder) / name
    if not path.exists():
        return {}
    return {b["name"]: b for b in json.loads(path.read_text())["benchmarks"]}


def ms(bench):
    return bench["real_time"] * SCALE_MS[bench["time_unit"]]


def rows(folder):
    save = benchmarks(folder, "save.json")
    for b in save.values():
        yield "SaveProgress (main thread)", f"{b['save_us']:.2f} us", "serialise + digest", b["save_per_serialise"]
        yield "SaveProgress (main thread)", f"{b['save_us']:.2f} us", "bare write + rename", b["save_per_write_rename"]
    for name, b in benchmarks(folder, "frame.json").items():
        label = "gameplay frame, " + b.get("label", name)
        yield label, f"{ms(b):.3f} ms", "frame budget 16.7 ms", ms(b) / FRAME_BUDGET_MS
    scene = benchmarks(folder, "scene.json")
    if "BM_LoadScene" in scene and "BM_ReadSceneFile" in scene:
        load, read = scene["BM_LoadScene"], scene["BM_ReadSceneFile"]
        yield "GamePlay scene load", f"{ms(load):.1f} ms", "reading the scene file", ms(load) / ms(read)
    render = benchmarks(folder, "render.json")
    house = next((b for n, b in render.items() if n.startswith("RenderHouse/house:1/inside:0/areas:1/scale:100/full:1")), None)
    empty = next((b for n, b in render.items() if n.startswith("RenderNothing")), None)
    if house and empty:
        yield "house 1 frame, software GL 1280x720", f"{ms(house):.2f} ms", "same frame, nothing drawn", ms(house) / ms(empty)
    elif not render:
        yield "house 1 frame, software GL 1280x720", "-", "(no display: xvfb-run missing?)", None


def main():
    table = list(rows(sys.argv[1]))
    width = [max(len(str(r[i])) for r in table) for i in range(3)]
    print(f"{'figure':<{width[0]}}  {'time':>{width[1]}}  {'floor':<{width[2]}}  ratio")
    for figure, time, floor, ratio in table:
        shown = "-" if ratio is None else f"{ratio:.2f}x"
        print(f"{figure:<{width[0]}}  {time:>{width[1]}}  {floor:<{width[2]}}  {shown}")


if __name__ == "__main__":
    main()
