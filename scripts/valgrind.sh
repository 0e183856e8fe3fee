#!/usr/bin/env bash
# Runs every scene headless for a short while (SECONDS of game time, default
# 1.5) under Valgrind's memcheck: any invalid access, use of an uninitialised
# value or definite leak fails: scripts/valgrind.sh [BUILD_DIR] [SECONDS].
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${1:-$root/build}"; seconds="${2:-1.5}"
game="$dir/app/hushfall"
logs="$dir/valgrind"; mkdir -p "$logs"
failed=()
for scene_file in "$root"/content/scenes/*.json; do
  scene="$(basename "$scene_file" .json)"
  data="$(mktemp -d)"
  if valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
       --show-leak-kinds=definite --track-origins=yes --log-file="$logs/$scene.log" \
       "$game" --headless --scene "$scene" --seconds "$seconds" --data-dir "$data" >"$logs/$scene.out" 2>&1; then
    echo "valgrind $scene: clean ($(grep -o 'ERROR SUMMARY: [0-9]* errors' "$logs/$scene.log"))"
  else
    echo "valgrind $scene: FAILED, see $logs/$scene.log"
    grep -A30 -m3 -E 'Invalid|uninitialised|definitely lost' "$logs/$scene.log" | head -80 || true
    failed+=("$scene")
  fi
  rm -rf "$data"
done
[ ${#failed[@]} -eq 0 ] || { echo "scenes with memcheck errors: ${failed[*]}"; exit 1; }
