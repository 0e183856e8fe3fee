#!/usr/bin/env bash
# Configures and builds into a folder: build.sh DIR [extra CMake arguments].
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"; shift
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
ninja -C "$dir" -j "$(nproc)"
# Tools (clangd, clang-tidy) look for the compile commands at the top.
[ "$(basename "$dir")" = "build" ] && ln -sf "$dir/compile_commands.json" "$root/compile_commands.json" || true
