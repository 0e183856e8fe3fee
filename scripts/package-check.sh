#!/usr/bin/env bash
# Checks the Debian package the way a player's machine meets it: unpacked into
# a fresh root, the installed game, started as the menu does and by name from
# a folder outside the source tree, runs headless from the splash into house 1
# with no error; the desktop entry, the AppStream data and the package pass
# their validators.
#   scripts/package-check.sh [DEB]    (default: packages CI's build/ first)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ $# -gt 0 ]; then deb="$1"; else deb="$("$root/scripts/package.sh" --from "$root/build" --out "$work")"; fi
deb="$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")"

unpacked="$work/root"
dpkg-deb -x "$deb" "$unpacked"
mkdir -p "$work/elsewhere"
entry="$unpacked/usr/share/applications/hushfall.desktop"
menu_command="$unpacked$(sed -n 's/^Exec=//p' "$entry")"

# play HOW COMMAND...: the game from the splash into house 1, from an unrelated folder.
play() {
  local how="$1"; shift
  rm -rf "$work/data"
  if ! (cd "$work/elsewhere" && "$@" --headless --data-dir "$work/data" --seconds 30 \
          --input "$root/packaging/check/first_start.json") >"$work/run.log" 2>&1 \
     || grep -q '^error:' "$work/run.log"; then
    cat "$work/run.log"
    echo "package check: the installed game, started $how, did not play from the splash into house 1" >&2
    exit 1
  fi
  echo "package check: the installed game, started $how, played from the splash into house 1"
}
play "as the menu entry starts it" "$menu_command"
play "by name" env PATH="$unpacked/usr/games:$PATH" hushfall

desktop-file-validate "$entry"
# The screenshots are published with the release; the check does not fetch them.
appstreamcli validate --no-net --explain "$unpacked/usr/share/metainfo/hushfall.metainfo.xml"
lintian --fail-on error "$deb"
echo "package check: $(basename "$deb") passes"
