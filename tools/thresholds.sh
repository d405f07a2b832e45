#!/usr/bin/env bash
# Measures the star thresholds of every campaign level by play and writes them into
# content/data/stages.dat, with the report tools/thresholds-report.txt; prints the
# stage table of the README.
#   bash tools/thresholds.sh [runs]   runs of each scripted player per level (default 40)
#   JOBS=8 bash tools/thresholds.sh   levels played in parallel processes (default 3)
# Builds build-release/ (Release) and plays headless on the virtual clock, nothing
# drawn; every run is seeded, so the same levels give the same thresholds.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
export RUNS=${1:-40}
jobs=${JOBS:-3}
build=$root/build-release
bash tools/deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$jobs" --target lumbrise_thresholds

export OUT=$build/thresholds TOOL=$build/tests/playthrough/lumbrise_thresholds
rm -rf "$OUT"
mkdir -p "$OUT"
export LUMBRISE_HEADLESS=1 LUMBRISE_VIRTUAL_CLOCK=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME=$OUT/save
cd "$build/game"
start=$(date +%s)
# One process per level and player; a failed one stops the rest (exit 255).
"$TOOL" list | while read -r stage level; do echo "$stage $level strong"; echo "$stage $level weak"; done |
  xargs -P "$jobs" -L1 sh -c '"$TOOL" play "$0" "$1" "$2" "$RUNS" "$OUT/$0-$1-$2.tsv" >"$OUT/$0-$1-$2.log" 2>&1 ||
    { echo "level $0-$1 ($2) failed: see $OUT/$0-$1-$2.log" >&2; exit 255; }'
if grep -l "Napotkano problem\| >> BLAD! << " "$OUT"/*.log >/dev/null 2>&1; then
  echo "problems were reported while playing, see:" $(grep -l "Napotkano problem\| >> BLAD! << " "$OUT"/*.log) >&2
fi
"$TOOL" apply "$root/content/data/stages.dat" "$root/tools/thresholds-report.txt" "$OUT"/*.tsv
echo "$RUNS runs per player and level, $jobs processes, $(($(date +%s) - start)) s of play"
