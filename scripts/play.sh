#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in its window, in the
# gameplay scene unless --scene names another. Extra arguments go to the
# game (see README).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" >/dev/null
scene=(--scene GamePlay)
for arg in "$@"; do [ "$arg" = "--scene" ] && scene=(); done
exec "$root/build/app/hushfall" "${scene[@]}" "$@"
