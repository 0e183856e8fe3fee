#!/usr/bin/env bash
# Checks the Debian package the way a player's machine meets it: unpacked into
# a fresh root, the installed game, started by name (headless) and as the menu
# starts it (in a window on a virtual screen) from a folder outside the source
# tree, plays from the splash into house 1 with no error; the desktop entry, the AppStream data and the package pass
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
  if ! (cd "$work/elsewhere" && "$@" --data-dir "$work/data" --seconds 30 \
          --input "$root/packaging/check/first_start.json") >"$work/run.log" 2>&1 \
     || grep -q '^error:' "$work/run.log"; then
    cat "$work/run.log"
    echo "package check: the installed game, started $how, did not play from the splash into house 1" >&2
    exit 1
  fi
  echo "package check: the installed game, started $how, played from the splash into house 1"
}
play "by name" env PATH="$unpacked/usr/games:$PATH" hushfall --headless
# In a window on a virtual screen, Mesa drawing in software and no sound card;
# the authority file is ours, as the desktop tests keep theirs.
play "as the menu entry starts it" env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  xvfb-run -a -n "$((200 + $$ % 20000))" -f "$work/Xauthority" -s "-screen 0 1280x720x24" \
  "$menu_command" --screenshot-at 7.2 "$work/house1.png"
[ -s "$work/house1.png" ] || { echo "package check: the window run kept no picture of house 1" >&2; exit 1; }

desktop-file-validate "$entry"
# The screenshots are published with the release; the check does not fetch them.
appstreamcli validate --no-net --explain "$unpacked/usr/share/metainfo/hushfall.metainfo.xml"
lintian --fail-on error "$deb"
echo "package check: $(basename "$deb") passes"
