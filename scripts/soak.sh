#!/usr/bin/env bash
# The soak run: GamePlay headless for MINUTES of game time (default 240, four
# hours), the enemies brought and removed by extra time over and over; prints
# resident memory and frame time each minute and fails when either grows.
# CI runs twenty minutes: scripts/soak.sh 20.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" >/dev/null
"$root/build/bench/hf_soak" "${1:-240}" "$root/content"
