#!/usr/bin/env bash
# Kills a process that saves in a loop N times (default 1000) in the middle of its saves and checks
# after every kill that the next start loads the last saved record, or the one being written,
# whole and from the save file (tests/game/rules/SaveTortureTest.cpp; the suite runs it with 40).
# Uses the Release build (build/release, built if needed, JOBS compile jobs at a time, default all
# cores; TOVRIK_BUILD=build/asan for the other).
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
case "$kills" in '' | *[!0-9]*) echo "usage: tools/torture.sh [KILLS]" >&2; exit 2 ;; esac
build=${TOVRIK_BUILD:-build/release}

bash tools/setup.sh
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target game_tests
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
start=$(date +%s)
set +e
TOVRIK_TORTURE_KILLS=$kills "$build/tests/game_tests" --gtest_filter='SaveTortureTest.*' --gtest_brief=1
rc=$?
set -e
echo "torture: $kills kills asked for, $(( $(date +%s) - start )) s: $([ "$rc" = 0 ] && echo passed || echo FAILED)"
exit "$rc"
