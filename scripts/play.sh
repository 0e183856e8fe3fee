#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in its window at the
# splash (--scene NAME opens another scene directly). Extra arguments go to
# the game (see README).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" >/dev/null
exec "$root/build/app/hushfall" "$@"
