#!/usr/bin/env bash
# Writes the Debian package hushfall_<version>_<arch>.deb into the repository
# folder (or --out DIR) and prints its path:
#   scripts/package.sh                  a Release build of the game alone, in build-package/
#   scripts/package.sh --from build     the game of an existing build (CI's test build)
# Either way only the game is built, for /usr, and stripped as it is installed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
from="" out="$root"
while [ $# -gt 0 ]; do
  case "$1" in
    --from) from="${2:?--from needs a build folder}"; shift 2 ;;
    --out) out="${2:?--out needs a folder}"; shift 2 ;;
    *) echo "usage: scripts/package.sh [--from BUILD_DIR] [--out DIR]" >&2; exit 2 ;;
  esac
done
"$root/scripts/install-deps.sh"

if [ -z "$from" ]; then
  dir="$root/build-package"
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHF_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
else
  dir="$(cd "$from" && pwd)"
  # The game keeps the configured install folder as its last place to look for content.
  grep -qx 'CMAKE_INSTALL_PREFIX:PATH=/usr' "$dir/CMakeCache.txt" || cmake -DCMAKE_INSTALL_PREFIX=/usr "$dir" >/dev/null
fi
ninja -C "$dir" -j "$(nproc)" hushfall >/dev/null

mkdir -p "$out"
rm -rf "$dir/package"
cpack --config "$dir/CPackConfig.cmake" -B "$dir/package" >/dev/null
deb="$(find "$dir/package" -maxdepth 1 -name 'hushfall_*.deb')"
mv -f "$deb" "$out/"
echo "$(cd "$out" && pwd)/$(basename "$deb")"
