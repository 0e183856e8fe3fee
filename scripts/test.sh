#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
#   scripts/test.sh              the plain build, in build/
#   scripts/test.sh --sanitize   the same tests under AddressSanitizer and
#                                UndefinedBehaviorSanitizer, in build-sanitize/
#   scripts/test.sh --clang      the same tests built with clang, in build-clang/
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
"$root/scripts/install-deps.sh"

dir=build
args=()
case "${1:-}" in
  --sanitize)
    dir=build-sanitize
    args=(-DHF_SANITIZE=ON -DHF_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug) ;;
  --clang)
    dir=build-clang
    args=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DHF_BENCH=OFF) ;;
esac
"$root/scripts/build.sh" "$dir" "${args[@]}"

# The desktop screenshot test starts its own virtual display with xvfb-run
# and Mesa's software renderer, so it needs no display of the machine's.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
