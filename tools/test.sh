#!/usr/bin/env bash
# Installs everything, then builds and runs every test: a Debug build with AddressSanitizer and
# UndefinedBehaviorSanitizer runs the whole suite; a Release build compiles the game and the
# benchmarks and runs the end-to-end scenarios once more at full speed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh test

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

# Line tables are all a sanitizer's report needs (file, line and function of every frame); full debug
# information costs about a fifth of the compile.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTOVRIK_SANITIZE=ON \
  -DTOVRIK_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"
# Scenarios in a real window under Xvfb click and type at real-time moments: they run after the rest,
# two at a time, so a loaded machine does not starve their windows; one that still loses its
# input to a slow frame gets a second try.
(cd build/asan && ctest -j "$jobs" --timeout 600 -E 'Xvfb')
(cd build/asan && ctest -j 2 --timeout 600 -R 'Xvfb' --repeat until-pass:2)

# Tests and benchmarks on, whatever an earlier tools/play.sh left in the cache.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVRIK_TESTS=ON -DTOVRIK_BENCH=ON >/dev/null
# Only the game, the test programs run below and the benchmarks (built so that they keep building).
cmake --build build/release -j "$jobs" --target tovrik e2e_tests content_tests benchmarks
# The window scenarios ran above; a scenario that loses a real-time race on a loaded machine gets a second try.
(cd build/release && ctest -j "$jobs" --timeout 600 -R '^(e2e_tests|content_tests)\.' -E 'Xvfb' --repeat until-pass:2)
# The phone toolchain's C++ library: clang with libc++ builds the game, the engine and every unit
# test program (not the scenarios, which run the same game code above), and the unit tests pass.
# No debug information (nothing is debugged there); the game's layers at -O1 as in the sanitized build.
CC=clang-14 CXX=clang++-14 cmake -S . -B build/libcxx -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DCMAKE_C_FLAGS_DEBUG=-O0 -DTOVRIK_LIBCXX=ON -DTOVRIK_BENCH=OFF >/dev/null
cmake --build build/libcxx -j "$jobs" --target unit_tests
(cd build/libcxx && ctest -j "$jobs" --timeout 600 -E '^e2e_tests')
# A short soak: the autoplay plays the first three days of every level, invariants checked each frame.
bash tools/soak.sh 1 --max-day 3 --jobs "$jobs"
