#!/usr/bin/env bash
# Runs the benchmarks whose figures have a floor and prints one table of
# ratios (how many times the floor each costs). The rendered frames use
# Mesa's software renderer under a virtual display.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" >/dev/null
out="$root/build/bench/results"; mkdir -p "$out"
run() { "$@" --benchmark_format=json --benchmark_out_format=json >/dev/null 2>&1; }
run "$root/build/bench/save_bench" --benchmark_filter='SaveRatios' --benchmark_out="$out/save.json"
run "$root/build/bench/threats_bench" --benchmark_filter='GameplayFrame' --benchmark_out="$out/frame.json"
run "$root/build/bench/scene_bench" --benchmark_out="$out/scene.json"
LIBGL_ALWAYS_SOFTWARE=1 run xvfb-run -a "$root/build/bench/render_bench" \
  --benchmark_filter='RenderHouse/house:1/inside:0/areas:1/scale:100/full:1|RenderNothing' --benchmark_out="$out/render.json" || true
python3 "$root/bench/ratio_table.py" "$out"
