#!/usr/bin/env bash
# Whole games played through: the campaign plays RUNS runs (default 150) from a fresh save with each
# of the seeds 1 to SEEDS (default 4), side by side, training between runs; then the progression of
# every seed is drawn as pictures.
#
#   bash tools/campaign.sh [RUNS] [SEEDS] [--max-day D] [--out DIR]
#
# Writes into DIR (default build/campaign): seed-S/ (the data folder, with campaign.csv, one row per
# run), seed-S.log (the terminal output: the rows, when each level was first cleared and where the
# player stalls), levels.png (the level played and the highest level cleared against runs) and
# power.png (the hero's attack, defence and life against runs). Exits non-zero when a campaign
# broke an invariant, stalled or crashed.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=150
seeds=4
max_day=0
out=build/campaign
positional=0
while [[ $# -gt 0 ]]; do
  case $1 in
    --max-day) max_day=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --*) echo "usage: tools/campaign.sh [RUNS] [SEEDS] [--max-day D] [--out DIR]" >&2; exit 2 ;;
    *)
      if ((positional == 0)); then runs=$1; else seeds=$1; fi
      positional=$((positional + 1))
      shift
      ;;
  esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "campaign.sh: RUNS must be a whole number of at least 1, not '$runs'" >&2; exit 2; }
[[ $seeds =~ ^[1-9][0-9]*$ ]] || { echo "campaign.sh: SEEDS must be a whole number of at least 1, not '$seeds'" >&2; exit 2; }
[[ $max_day =~ ^([0-9]|10)$ ]] || { echo "campaign.sh: --max-day must be 0 to 10, not '$max_day'" >&2; exit 2; }

bash tools/setup.sh plot
binary=build/release/tovrik
if [[ ! -x $binary || -n ${CAMPAIGN_BUILD:-} ]]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/release -j 4 --target tovrik
fi

mkdir -p "$out"
start=$(date +%s)
pids=()
for seed in $(seq 1 "$seeds"); do
  rm -rf "$out/seed-$seed"
  mkdir -p "$out/seed-$seed"
  "$binary" --headless --campaign "$runs" --seed "$seed" --max-day "$max_day" --data-dir "$out/seed-$seed" \
    >"$out/seed-$seed.log" 2>&1 &
  pids+=($!)
done
echo "campaign.sh: $seeds campaigns of $runs runs under way; rows in $out/seed-*.log"
failed=0
for i in "${!pids[@]}"; do
  seed=$((i + 1))
  rc=0
  wait "${pids[$i]}" || rc=$?
  if ((rc != 0)); then
    failed=1
    echo "campaign.sh: seed $seed ended with exit code $rc:" >&2
    grep -v 'rewarded video' "$out/seed-$seed.log" | tail -5 >&2
  fi
done
echo "campaign.sh: wall time $(($(date +%s) - start)) s"
for seed in $(seq 1 "$seeds"); do
  echo "--- seed $seed"
  grep -E '^tovrik: campaign (seed|level)' "$out/seed-$seed.log" || true
done
/usr/bin/python3 tools/campaign/plot.py "$out" "$seeds"
exit "$failed"
