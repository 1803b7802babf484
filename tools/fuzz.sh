#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (build/fuzz, -DTOVRIK_FUZZ=ON; JOBS compile jobs,
# default all cores) and runs each one for SECONDS (default 60), FUZZ_PARALLEL at a time (default
# 1), then reports the executions of each. New inputs that widen the coverage stay in
# build/fuzz/corpus/<target>/; an input that makes a target fail is written to
# tests/fuzz/corpus/<target>/ (crash-..., leak-..., timeout-...), where the suite replays it in
# every build once the fault is mended. Exit code 1 when one failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
case "$seconds" in '' | *[!0-9]*) echo "usage: tools/fuzz.sh [SECONDS]" >&2; exit 2 ;; esac
parallel=${FUZZ_PARALLEL:-1}

bash tools/setup.sh fuzz
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DTOVRIK_FUZZ=ON -DTOVRIK_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "${JOBS:-$(nproc)}" --target fuzz_targets

targets=()
for f in tests/fuzz/corpus/*/; do targets+=("$(basename "$f")"); done
mkdir -p build/fuzz/logs
run() {
  local t=$1 work=build/fuzz/corpus/$1
  mkdir -p "$work"
  ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="tests/fuzz/corpus/$t/" "$work" "tests/fuzz/corpus/$t" >"build/fuzz/logs/$t.log" 2>&1
}
failed=()
running=0
for t in "${targets[@]}"; do
  echo "fuzz: $t for $seconds s"
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

printf '\n%-14s %14s %10s %8s  %s\n' target executions "per s" corpus result
for t in "${targets[@]}"; do
  log=build/fuzz/logs/$t.log
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  rate=$(grep -o 'exec/s: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  size=$(find "build/fuzz/corpus/$t" -type f | wc -l)
  if grep -qE '^==[0-9]+==ERROR|^SUMMARY: |deadly signal|fuzz check failed|Test unit written' "$log"; then
    result="FAILED: $(grep -o 'Test unit written to .*' "$log" | head -1) (log: $log)"
    failed+=("$t")
  else
    result=ok
  fi
  printf '%-14s %14s %10s %8s  %s\n' "$t" "${execs:-?}" "${rate:-?}" "$size" "$result"
done
[ ${#failed[@]} -eq 0 ]
