#!/usr/bin/env bash
# Installs the Debian packages that building, playing, testing and packaging need.
# Only what is missing is installed; run as root or with sudo available.
# With --models it also installs the furniture library that the model import
# tool (content/import) reads; the game and its tests need none of it.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git python3
  nlohmann-json3-dev libssl-dev libglm-dev
  libbullet-dev librecast-dev libmeshoptimizer-dev
  libsdl2-dev libimgui-dev libgl-dev libgl1-mesa-dri fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format libclang-rt-dev valgrind
  xvfb xauth
  lintian desktop-file-utils appstream
  libassimp-dev libmeshoptimizer-dev libzip-dev libstb-dev
)
[ "${1:-}" = "--models" ] && PACKAGES+=(sweethome3d-furniture)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
