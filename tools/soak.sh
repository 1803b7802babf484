#!/usr/bin/env bash
# The soak: the autoplay plays every level with N seeds (default 20) headless in the Release build,
# side by side on the machine's cores, each run from a fresh data folder to the end of its run, with
# the invariants checked after every frame. Prints one row per run and a summary per level; exits
# non-zero when a run crashed, broke an invariant or stalled.
#
#   bash tools/soak.sh [N] [--max-day D] [--jobs J] [--levels "1 2 3"]
#
# --max-day D stops each run once day D is cleared (CI plays the first three days of every level).
# --jobs J runs J at a time (default: the number of cores, at most 8).
set -euo pipefail
cd "$(dirname "$0")/.."

seeds=20
max_day=0
jobs=$(nproc)
((jobs > 8)) && jobs=8
levels="1 2 3 4 5 6"
if [[ $# -gt 0 && $1 != --* ]]; then
  seeds=$1
  shift
fi
while [[ $# -gt 0 ]]; do
  case $1 in
    --max-day) max_day=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    *) echo "usage: tools/soak.sh [N] [--max-day D] [--jobs J] [--levels \"1 2 ...\"]" >&2; exit 2 ;;
  esac
done
[[ $seeds =~ ^[1-9][0-9]*$ ]] || { echo "soak.sh: N must be a whole number of at least 1, not '$seeds'" >&2; exit 2; }
[[ $max_day =~ ^([0-9]|10)$ ]] || { echo "soak.sh: --max-day must be 0 to 10, not '$max_day'" >&2; exit 2; }
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "soak.sh: --jobs must be a whole number of at least 1, not '$jobs'" >&2; exit 2; }

binary=build/release/tovrik
if [[ ! -x $binary || -n ${SOAK_BUILD:-} ]]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/release -j "$jobs" --target tovrik
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tovrik-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT

# One run: its row "level seed result day frames wall breaks crashes" in $work/rows/L-S, its output
# in $work/logs/L-S.
run_one() {
  local level=$1 seed=$2 work=$3 binary=$4 max_day=$5
  local data="$work/data/$level-$seed" log="$work/logs/$level-$seed"
  mkdir -p "$data"
  local start end rc=0
  start=$(date +%s.%N)
  timeout 900 "$binary" --headless --autoplay --level "$level" --seed "$seed" --max-day "$max_day" \
    --data-dir "$data" >"$log" 2>&1 || rc=$?
  end=$(date +%s.%N)
  local wall result="-" day="-" frames="-" breaks=0 crashes=0
  wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
  local line
  line=$(grep -m1 '^tovrik: autoplay level' "$log" || true)
  if [[ -n $line ]]; then
    result=$(sed -E 's/.* result (.*) day [0-9]+ frames .*/\1/' <<<"$line")
    day=$(sed -E 's/.* day ([0-9]+) frames .*/\1/' <<<"$line")
    frames=$(sed -E 's/.* frames ([0-9]+).*/\1/' <<<"$line")
  fi
  if grep -q '^tovrik: invariant broken' "$log"; then
    breaks=1
    result="invariant"
    frames=$(sed -nE 's/^tovrik: invariant broken at frame ([0-9]+).*/\1/p' "$log" | head -1)
  elif [[ $rc -ne 0 && $result != stalled ]]; then
    crashes=1
    result="crash($rc)"
  fi
  [[ $result == stopped ]] && result="day $day"
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$level" "$seed" "$result" "$day" "$frames" "$wall" "$breaks" \
    "$crashes" >"$work/rows/$level-$seed"
  rm -rf "$data"
}
export -f run_one

mkdir -p "$work/rows" "$work/logs" "$work/data"
total=0
for level in $levels; do
  for ((seed = 1; seed <= seeds; ++seed)); do
    echo "$level $seed $work $binary $max_day"
    total=$((total + 1))
  done
done >"$work/list"
echo "soak: $total runs (levels $levels; seeds 1 to $seeds$( ((max_day > 0)) && echo "; up to day $max_day" || true)), $jobs at a time" >&2
started=$(date +%s)
xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ <"$work/list"
elapsed=$(($(date +%s) - started))

printf '%-6s %-6s %-12s %-5s %-9s %-9s %-10s %s\n' level seed result day frames wall-s invariants crashes
sort -n -k1,1 -k2,2 "$work"/rows/* | awk -F'\t' '{ printf "%-6s %-6s %-12s %-5s %-9s %-9s %-10s %s\n", $1, $2, $3, $4, $5, $6, $7, $8 }'
echo
sort -n -k1,1 -k2,2 "$work"/rows/* | awk -F'\t' -v elapsed="$elapsed" '
  { n[$1]++; if ($3 == "clear") c[$1]++; else if ($3 == "game over") g[$1]++; else o[$1]++;
    if ($6 + 0 > worst) { worst = $6 + 0; where = "level " $1 " seed " $2 }
    breaks += $7; crashes += $8; if ($3 == "stalled") stalled++; days[$1] += $4 }
  END {
    printf "%-6s %-5s %-7s %-10s %-7s %s\n", "level", "runs", "clears", "game-overs", "other", "mean-day"
    for (l = 1; l <= 6; l++) if (n[l]) printf "%-6s %-5d %-7d %-10d %-7d %.1f\n", l, n[l], c[l], g[l], o[l], days[l] / n[l]
    printf "worst wall time %.1f s (%s); %d s in all; invariant breaks %d, crashes %d, stalled %d\n",
      worst, where, elapsed, breaks, crashes, stalled
  }'
bad=$(awk -F'\t' '$7 != 0 || $8 != 0 || $3 == "stalled"' "$work"/rows/* | wc -l)
if ((bad > 0)); then
  echo "soak: $bad runs went wrong; their output:" >&2
  awk -F'\t' '$7 != 0 || $8 != 0 || $3 == "stalled" { print $1 "-" $2 }' "$work"/rows/* | while read -r run; do
    echo "--- $run" >&2
    tail -20 "$work/logs/$run" >&2
  done
  exit 1
fi
