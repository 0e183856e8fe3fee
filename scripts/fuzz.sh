#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UBSan) into
# build-fuzz/ and runs each for a bounded time, starting from the real files
# of the tree: scripts/fuzz.sh [SECONDS per target, default 60] [NAME...].
# A crash, leak, hang (10 s on one input) or broken property fails the run;
# the input is left in build-fuzz/findings/NAME/ — fix the cause and keep the
# input in tests/fuzz/NAME/, where the ordinary tests replay it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"; shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(save_file preferences scene_file input_script fill_table model_mesh)

"$root/scripts/install-deps.sh"
dir="$root/build-fuzz"
CC=clang CXX=clang++ "$root/scripts/build.sh" "$dir" -DHF_FUZZ=ON -DHF_SANITIZE=ON -DHF_DESKTOP=OFF \
  -DHF_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for name in "${targets[@]}"; do
  corpus="$dir/corpus/$name"; findings="$dir/findings/$name"
  mkdir -p "$corpus" "$findings"
  mapfile -t seeds < "$dir/fuzz/hf_fuzz_$name.seeds"
  log="$dir/findings/$name.log"
  if "$dir/fuzz/hf_fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=131072 \
       -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo '?')
    echo "fuzz $name: ${execs} executions, coverage ${cov} edges, no finding"
  else
    echo "fuzz $name: FAILED, see $log and $findings/"
    tail -40 "$log"
    failed+=("$name")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz targets with findings: ${failed[*]}"; exit 1; }
