#!/usr/bin/env bash
# Measures the frame rate of the day-9 battle in a real window under Xvfb, as a player on a slow
# machine would see it: a new run of level 1 from the title, the days before begun at once one
# after the other, day 9's wave begun with its skip button, then the frame rate and draw calls of
# each of SECONDS wall-clock seconds (default 8) from the game's `dump stats`, and their mean.
# The renderer runs on llvmpipe with LP_NUM_THREADS software threads (default 2) and the picture
# quality the preferences hold (a fresh data folder: 自動). Builds the release binary first unless
# TOVRIK_BIN names one. Usage: tools/fps.sh [SECONDS] [--size WxH]
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
seconds=8
size=1280x720
while [[ $# -gt 0 ]]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    -h|--help) sed -n 2,8p "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) seconds=$1; shift ;;
  esac
done
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "fps.sh: SECONDS must be a whole number of at least 1, not '$seconds'" >&2; exit 2; }
[[ $size =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "fps.sh: --size must look like 1280x720, not '$size'" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "fps.sh: xvfb-run is not installed (bash tools/setup.sh installs it)" >&2; exit 3; }
BIN="${TOVRIK_BIN:-}"
if [[ -z $BIN ]]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/release -j "$(nproc)" --target tovrik >/dev/null
  BIN="$ROOT/build/release/tovrik"
fi
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

{
  printf 'frames 3\ntap OpeningUICanvas\nwait 4.5\ntap MenuUI/SafeArea/StartBtn\nwait 1\n'
  printf 'tap LevelSelectUICanvas/Panel/LevelBtn1\nwait 1\n'
  for _ in 1 2 3 4 5 6 7 8; do printf 'call GameManager WaveStartProc\n'; done
  printf 'tap SkipBtn\nwait 6\n'
  for i in $(seq 1 "$seconds"); do printf 'sleep 1\ndump stats %s/stats-%d.json\n' "$WORK" "$i"; done
  printf 'dump GameManager %s/run.json\nquit 0\n' "$WORK"
} >"$WORK/script.txt"

w="${size%x*}" h="${size#*x}"
LP_NUM_THREADS="${LP_NUM_THREADS:-2}" xvfb-run -a -s "-screen 0 ${w}x${h}x24" \
  "$BIN" --data-dir "$WORK/data" --seed 3 --width "$w" --height "$h" --script "$WORK/script.txt" \
  >"$WORK/log.txt" 2>&1 || { cat "$WORK/log.txt" >&2; echo "fps.sh: the game's run failed" >&2; exit 1; }

python3 - "$WORK" "$seconds" <<'PY'
import json, sys
work, seconds = sys.argv[1], int(sys.argv[2])
run = json.load(open(f"{work}/run.json"))
fps = []
for i in range(1, seconds + 1):
    s = json.load(open(f"{work}/stats-{i}.json"))
    fps.append(s["fps"])
    print(f"second {i}: {s['fps']:.1f} fps, {s['drawCalls']} draw calls")
gm = run["components"]["GameManager"]
print(f"day {gm['crStage']}, {gm['crEnemyCnt']} enemies on the field: {sum(fps) / len(fps):.1f} fps on average over {seconds} s")
PY
