#!/usr/bin/env bash
# Installs what the game needs, builds it (Release) and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVRIK_TESTS=OFF -DTOVRIK_BENCH=OFF >/dev/null
cmake --build build/release --target tovrik
exec ./build/release/tovrik "$@"
