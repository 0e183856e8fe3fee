#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from .clang-format, naming it;
# scripts/check-format.sh --fix formats them in place instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
"$root/scripts/install-deps.sh"

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}" 2>/dev/null; then
  echo "check-format: these files differ from .clang-format (scripts/check-format.sh --fix formats them):"
  for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "  $f"
  done
  exit 1
fi
echo "check-format: every C++ file follows .clang-format"
