#!/usr/bin/env python3
"""Starts hushfall headless with no --scene on a fresh data folder, plays the
input script given (accept the privacy terms, wait for the menu, press Play)
and checks the run ends in the first house with "Normal" stored as the mode.

usage: play_from_splash.py HUSHFALL SCRIPT WORKDIR
"""
import json
import os
import shutil
import subprocess
import sys


def main():
    hushfall, script, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    data = os.path.join(work, "data")
    dump = os.path.join(work, "dump.json")
    os.makedirs(data)
    run = subprocess.run([hushfall, "--headless", "--data-dir", data, "--input", script, "--seconds", "10",
                          "--dump-scene", dump], capture_output=True, text=True, timeout=300)
    print(run.stdout[-4000:])
    problems = []
    if run.returncode != 0:
        problems.append("hushfall ended with status %d" % run.returncode)
    scene = json.load(open(dump)) if os.path.exists(dump) else {}
    if scene.get("scene") != "GamePlay":
        problems.append("the run ended in %r, not the gameplay scene" % scene.get("scene"))
    houses = {o["name"]: o["activeSelf"] for o in scene.get("objects", []) if o["name"][:-1] == "Level"}
    if not houses or [name for name, shown in houses.items() if shown] != ["Level1"]:
        problems.append("the houses shown are %r, not house 1 alone" % houses)
    save = json.load(open(os.path.join(data, "SavedGame.json")))
    if save.get("Modes") != "Normal":
        problems.append("the stored mode is %r, not \"Normal\"" % save.get("Modes"))
    for p in problems:
        print("FAILED: " + p)
    print("1 passed, 0 failed" if not problems else "0 passed, 1 failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
